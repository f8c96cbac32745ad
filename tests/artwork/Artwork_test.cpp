// The shipped pictures: each has its catalogue id, size, depth and colour table; the keyboards
// are opaque, the shapes and staffs lie on pure black (transparent); each note's pictures carry
// its colour, its keyboard marks the right key and its staff writes it at the right height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "imaging/NoteTables.h"
#include "platform/resources/BitmapResource.h"
#include "res/EmbeddedResources.h"
#include "tests/artwork/fixtures/ArtworkFile.h"

namespace {

constexpr std::uint32_t kPureBlack = 0x000000;

struct CatalogueEntry {
    int id;
    int width, height, bitsPerPixel;
    unsigned minColours, maxColours;
};

std::vector<CatalogueEntry> Catalogue()
{
    std::vector<CatalogueEntry> rows = {
        {108, 524, 381, 8, 256, 256},   // splash and About
        {128, 532, 20, 4, 16, 16},      // toolbar strip
        {148, 1024, 768, 8, 256, 256},  // seascape
        {163, 1024, 768, 8, 256, 256},  // moonscape
        {170, 276, 128, 8, 199, 199},   // blank staff
        {184, 824, 536, 8, 256, 256},   // line drawing "Spring"
        {194, 294, 536, 8, 63, 63},     // line drawing "Beetle with Balloons"
    };
    for (int id = 130; id <= 142; ++id)
        rows.push_back({id, 156, 131, 8, 256, 256});
    for (int id = 151; id <= 162; ++id)
        rows.push_back(id == 160 ? CatalogueEntry{id, 484, 460, 8, 256, 256}
                                 : CatalogueEntry{id, 512, 512, 8, 125, 256});
    for (int id = 171; id <= 182; ++id)
        rows.push_back({id, 276, 128, 8, 202, 256});
    return rows;
}

void ExpectProgramFormat(const ArtworkFile& f, const std::string& what, int width, int height,
                         int bits, unsigned minColours, unsigned maxColours)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(f.headerSize, 40u);
    EXPECT_EQ(f.width, width);
    EXPECT_EQ(f.height, height) << "positive: rows stored bottom first";
    EXPECT_EQ(f.planes, 1);
    EXPECT_EQ(f.bitsPerPixel, bits);
    EXPECT_EQ(f.compression, 0u);
    EXPECT_GE(f.colourTableSize, minColours);
    EXPECT_LE(f.colourTableSize, maxColours);
    EXPECT_EQ(f.pixelOffset, 14 + 40 + 4 * f.colourTableSize)
        << "pixels follow the one colour table";
    EXPECT_EQ(f.fileSizeField, f.bytes.size());
    const std::size_t stride = std::size_t((width * bits + 31) / 32) * 4;
    EXPECT_EQ(f.bytes.size(), f.pixelOffset + stride * std::size_t(height));
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (unsigned(f.Index(x, y)) >= f.colourTableSize) {
                ADD_FAILURE() << "pixel " << x << "," << y << " outside the colour table";
                return;
            }
}

std::uint32_t NoteRgb(int note)
{
    const COLORREF c = NoteColors[note];  // 0x00BBGGRR
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

int ColourDistance(std::uint32_t p, std::uint32_t q)
{
    return std::max({std::abs(int(p >> 16 & 0xFF) - int(q >> 16 & 0xFF)),
                     std::abs(int(p >> 8 & 0xFF) - int(q >> 8 & 0xFF)),
                     std::abs(int(p & 0xFF) - int(q & 0xFF))});
}

struct Difference {
    int count = 0, left = 1 << 30, right = -1, nearNoteColour = 0;
    double sumX = 0;
    std::vector<int> nearNoteColourByRow;
    double CentreX() const { return sumX / count; }
    // The row holding most of the note colour: through a note head, which is wider than its stem.
    int FullestRow() const
    {
        return int(std::max_element(nearNoteColourByRow.begin(), nearNoteColourByRow.end()) -
                   nearNoteColourByRow.begin());
    }
};

// Where `marked` differs from `blank`, and how many of those pixels are close to the note colour.
Difference Compare(const ArtworkFile& blank, const ArtworkFile& marked, std::uint32_t noteRgb)
{
    Difference d;
    d.nearNoteColourByRow.assign(std::size_t(blank.height), 0);
    for (int y = 0; y < blank.height; ++y)
        for (int x = 0; x < blank.width; ++x) {
            const std::uint32_t after = marked.Rgb(x, y);
            if (blank.Rgb(x, y) == after)
                continue;
            ++d.count;
            d.sumX += x;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            if (ColourDistance(after, noteRgb) <= 24) {
                ++d.nearNoteColour;
                ++d.nearNoteColourByRow[std::size_t(y)];
            }
        }
    return d;
}

TEST(ArtworkCatalogue, EveryBitmapHasItsIdSizeDepthAndColourTable)
{
    for (const CatalogueEntry& e : Catalogue())
        ExpectProgramFormat(LoadArtworkFile(e.id), "bitmap " + std::to_string(e.id), e.width,
                            e.height, e.bitsPerPixel, e.minColours, e.maxColours);
    // No stray file: the build would embed it under whatever id its name starts with.
    const auto catalogue = Catalogue();
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(KELUMI_SOURCE_DIR) / "res" / "bmp")) {
        const int id = std::atoi(entry.path().filename().string().c_str());
        const bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                       [id](const CatalogueEntry& e) { return e.id == id; });
        EXPECT_TRUE(known) << entry.path().filename() << " has no id of the catalogue";
    }
    auto icon = ReadArtworkFile(IconFile());
    ASSERT_TRUE(icon) << "res/icon/128_icon.bmp";
    ExpectProgramFormat(*icon, "icon 128", 32, 32, 8, 256, 256);
}

TEST(ArtworkCatalogue, TheProgramFindsEachFileUnderItsId)
{
    RegisterBitmapResources(EmbeddedBitmaps());
    for (const CatalogueEntry& e : Catalogue()) {
        SCOPED_TRACE("bitmap " + std::to_string(e.id));
        const ArtworkFile file = LoadArtworkFile(e.id);
        ASSERT_GT(file.bytes.size(), 14u);
        // A locked bitmap resource is the file without its 14-byte file header.
        const HRSRC found = FindResource(nullptr, UINT(e.id), RT_BITMAP);
        ASSERT_NE(found, nullptr) << "not compiled in, or not readable as a bitmap";
        ASSERT_EQ(SizeofResource(nullptr, found), file.bytes.size() - 14);
        const void* locked = LockResource(LoadResource(nullptr, found));
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(std::memcmp(locked, file.bytes.data() + 14, file.bytes.size() - 14), 0);
    }
}

TEST(ArtworkTransparency, KeyboardsAndScenesHoldNoPureBlack)
{
    // Keyboards draw through the transparency mask and must cover their whole rectangle; the
    // scenes are near-black at their darkest.
    std::vector<int> ids(std::begin(KeyboardBitmapIds), std::end(KeyboardBitmapIds));
    ids.insert(ids.end(), {148, 163});
    for (int id : ids) {
        const ArtworkFile f = LoadArtworkFile(id);
        int black = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                black += f.Rgb(x, y) == kPureBlack;
        EXPECT_EQ(black, 0) << "bitmap " << id;
    }
}

TEST(ArtworkTransparency, ShapesAndStaffsLieOnPureBlackAndShowTheirNoteColour)
{
    std::vector<int> ids(std::begin(StaffBitmapIds), std::end(StaffBitmapIds));
    ids.insert(ids.end(), std::begin(ShapeBitmapIds), std::end(ShapeBitmapIds));
    for (int id : ids) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        const ArtworkFile f = LoadArtworkFile(id);
        int border = 0, opaque = 0;
        for (int x = 0; x < f.width; ++x)
            border += (f.Rgb(x, 0) != kPureBlack) + (f.Rgb(x, f.height - 1) != kPureBlack);
        for (int y = 0; y < f.height; ++y)
            border += (f.Rgb(0, y) != kPureBlack) + (f.Rgb(f.width - 1, y) != kPureBlack);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                opaque += f.Rgb(x, y) != kPureBlack;
        EXPECT_EQ(border, 0) << "the ground must be transparent up to the edges";
        EXPECT_GT(opaque, f.width * f.height / 50) << "something must be drawn";
    }
    for (int note = 0; note < 12; ++note) {
        const ArtworkFile shape = LoadArtworkFile(ShapeBitmapIds[note]);
        int opaque = 0, inColour = 0;
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                const std::uint32_t c = shape.Rgb(x, y);
                opaque += c != kPureBlack;
                inColour += ColourDistance(c, NoteRgb(note)) <= 24;
            }
        EXPECT_GT(inColour, opaque / 10) << "shape of note " << note << " is not in its colour";
    }
}

TEST(ArtworkNotes, EachKeyboardMarksItsOwnKeyInTheNoteColour)
{
    const ArtworkFile blank = LoadArtworkFile(KeyboardBitmapIds[0]);
    double previousCentre = -1;
    for (int note = 0; note < 12; ++note) {
        SCOPED_TRACE("note " + std::to_string(note));
        const Difference d =
            Compare(blank, LoadArtworkFile(KeyboardBitmapIds[note + 1]), NoteRgb(note));
        ASSERT_GT(d.count, 0);
        EXPECT_LE(d.right - d.left + 1, blank.width * 2 / 7)
            << "the change must stay around one key";
        EXPECT_GT(d.CentreX(), previousCentre) << "keys run from C on the left to B on the right";
        EXPECT_GT(d.nearNoteColour, 40) << "the key is not painted in the note colour";
        previousCentre = d.CentreX();
    }
}

TEST(ArtworkNotes, EachStaffWritesItsNoteInItsColourAtItsHeight)
{
    const ArtworkFile blank = LoadArtworkFile(StaffBitmapIds[0]);
    const int naturals[] = {0, 2, 4, 5, 7, 9, 11};  // C D E F G A B climb the staff one step each
    int previousRow = blank.height;
    for (int note = 0; note < 12; ++note) {
        SCOPED_TRACE("note " + std::to_string(note));
        const Difference d =
            Compare(blank, LoadArtworkFile(StaffBitmapIds[note + 1]), NoteRgb(note));
        ASSERT_GT(d.count, 0);
        EXPECT_GT(d.left, blank.width / 4) << "the note is written after the clef";
        EXPECT_GT(d.nearNoteColour, 20) << "the note is not written in its colour";
        if (std::find(std::begin(naturals), std::end(naturals), note) != std::end(naturals)) {
            EXPECT_LT(d.FullestRow(), previousRow)
                << "each natural note sits higher than the one below it";
            previousRow = d.FullestRow();
        }
    }
}

}  // namespace

namespace {

// The toolbar and the status bar name the black keys C#, D#, F#, G# and A#: the staff writes each
// of them as that sharp, on the line or space of the natural below it, with the sign before it.
TEST(ArtworkNotes, EverySharpIsWrittenOnTheNaturalBelowItWithItsSign)
{
    const ArtworkFile blank = LoadArtworkFile(StaffBitmapIds[0]);
    for (int sharp : {1, 3, 6, 8, 10}) {
        SCOPED_TRACE("note " + std::to_string(sharp));
        const Difference natural =
            Compare(blank, LoadArtworkFile(StaffBitmapIds[sharp]), NoteRgb(sharp - 1));
        const Difference written =
            Compare(blank, LoadArtworkFile(StaffBitmapIds[sharp + 1]), NoteRgb(sharp));
        ASSERT_GT(written.count, 0);
        EXPECT_NEAR(written.FullestRow(), natural.FullestRow(), 2)
            << "the head sits where the natural's does";
        EXPECT_LT(written.left, natural.left - 10) << "the sign stands before the head";
    }
}

}  // namespace
