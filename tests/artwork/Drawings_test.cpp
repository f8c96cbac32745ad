// The two colouring drawings and their built-in paintings: each file is an 8-bit grey line
// drawing of its catalogue size; every painting point lies inside a region of its own (so no
// outline lets a fill through); each painting opens and closes as the picture menu expects; and
// painting every region leaves nothing sizeable uncoloured and nothing too small to click.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/artwork/fixtures/ArtworkFile.h"
#include "view/PaintingRecord.h"

namespace {

// Expected values for each drawing sit in one constant table, and every test walks it. The pixel
// tests load a drawing by its id, split its non-white pixels into numbered regions, then look up
// each point of the matching built-in painting to see which region a click there would fill. A
// drawing that loads with no bytes is passed over before its pixels are read. The check of opening
// and closing rows needs only the painting, so it runs whether or not the bitmap loads.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

struct Row {
    int x, y, note;
};

struct ColourRun {
    int note, length;
};

// The id loads the bitmap, while picture indexes BuiltInPaintings. The regions value is also the
// exact number of points the painting must hold. An empty run list means that end's colour runs
// are not checked.
struct DrawingCase {
    int id;
    int picture;
    int width, height;
    std::vector<std::uint32_t> tableSizeFields;  // the values of biClrUsed that give its table
    // Kept apart from the header values because a biClrUsed of 0 in an 8-bit bitmap means the full
    // 256 entries, so 0 and 256 describe the same table.
    std::size_t tableEntries;
    int regions;
    std::vector<Row> first;
    Row last;
    std::vector<ColourRun> leadingRuns;
    std::vector<ColourRun> trailingRuns;
};

const std::vector<DrawingCase>& Drawings()
{
    static const std::vector<DrawingCase> cases = {
        {184,
         0,
         824,
         536,
         {0, 256},
         256,
         141,
         {{229, 204, 5}, {192, 292, 5}, {159, 435, 5}, {137, 452, 5}},
         {301, 464, 7},
         {{5, 7}, {6, 12}, {10, 39}},
         {}},
        {194,
         1,
         294,
         536,
         {63},
         63,
         28,
         {{174, 406, 7}, {231, 407, 7}, {133, 308, 1}, {175, 316, 10}},
         {284, 464, 1},
         {},
         {{1, 7}}},
    };
    return cases;
}

// The regions the program's fill sees: 4-connected areas of pixels that are not pure white.
struct Regions {
    int width = 0;
    std::vector<int> of;  // per pixel, -1 on white
    // Indexed by region id, in step with touchesEdge; both grow by one entry when a region is
    // found.
    std::vector<int> area;
    std::vector<bool> touchesEdge;
    // Does no bounds check, so x and y must already lie inside the drawing. A result of -1 means
    // white and must not be used as an index.
    int At(int x, int y) const { return of[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Scans row by row and floods from each pixel not yet labelled, so ids follow the order in which
// regions are first met. An explicit stack replaces recursion, which could go hundreds of
// thousands of calls deep on a large ground.
Regions FindRegions(const ArtworkFile& f)
{
    Regions r;
    r.width = f.width;
    const int w = f.width, h = f.height;
    r.of.assign(std::size_t(w) * std::size_t(h), -1);
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (r.of[std::size_t(start)] >= 0 || f.Rgb(start % w, start / w) == kWhite)
            continue;
        const int id = int(r.area.size());
        r.area.push_back(0);
        r.touchesEdge.push_back(false);
        // Labelled when pushed, not when popped: a pixel reached from two neighbours would
        // otherwise be stacked twice and counted twice in the area.
        r.of[std::size_t(start)] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            ++r.area[std::size_t(id)];
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                r.touchesEdge[std::size_t(id)] = true;
            // No diagonals, so an outline whose pixels touch only at their corners still holds the
            // fill.
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                // Must come before the index is computed: x equal to w would otherwise wrap to the
                // first pixel of the next row.
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h)
                    continue;
                const int j = n[1] * w + n[0];
                if (r.of[std::size_t(j)] >= 0 || f.Rgb(n[0], n[1]) == kWhite)
                    continue;
                r.of[std::size_t(j)] = id;
                stack.push_back(j);
            }
        }
    }
    return r;
}

// Only neighbouring points merge: notes 5, 5, 6, 5 give runs of 2, 1 and 1. An empty painting
// gives no runs.
std::vector<ColourRun> RunsOf(const PaintingRecord& p)
{
    std::vector<ColourRun> runs;
    for (int k = 0; k < p.count; ++k) {
        if (runs.empty() || runs.back().note != p.notes[k])
            runs.push_back({p.notes[k], 0});
        ++runs.back().length;
    }
    return runs;
}

bool IsGrey(std::uint32_t rgb)
{
    return (rgb >> 16 & 0xFF) == (rgb >> 8 & 0xFF) && (rgb >> 8 & 0xFF) == (rgb & 0xFF);
}

}  // namespace

TEST(Drawings, AreGreyLineDrawingsOfTheirCatalogueSizeAndColourTable)
{
    for (const DrawingCase& d : Drawings()) {
        SCOPED_TRACE("bitmap " + std::to_string(d.id));
        const ArtworkFile f = LoadArtworkFile(d.id);
        EXPECT_EQ(f.headerSize, 40u);
        EXPECT_EQ(f.width, d.width);
        EXPECT_EQ(f.height, d.height) << "rows stored bottom first";
        EXPECT_EQ(f.planes, 1);
        EXPECT_EQ(f.bitsPerPixel, 8);
        EXPECT_EQ(f.compression, 0u);
        EXPECT_NE(std::find(d.tableSizeFields.begin(), d.tableSizeFields.end(), f.colourTableSize),
                  d.tableSizeFields.end())
            << "biClrUsed " << f.colourTableSize;
        EXPECT_EQ(f.table.size(), d.tableEntries);
        // Bitmap rows are padded to a multiple of four bytes: a width of 294 takes 296, while 824
        // stays as it is.
        const std::size_t stride = (std::size_t(d.width) + 3) / 4 * 4;
        // File header, info header, then four bytes per table entry: 63 entries put the pixels at
        // 306, and 256 put them at 1078.
        EXPECT_EQ(f.pixelOffset, 14 + 40 + 4 * d.tableEntries);
        EXPECT_EQ(f.bytes.size(), f.pixelOffset + stride * std::size_t(d.height));
        EXPECT_EQ(f.fileSizeField, f.bytes.size());
        // White outlines on a black ground, with only greys between them.
        for (std::uint32_t rgb : f.table)
            EXPECT_TRUE(IsGrey(rgb)) << std::hex << rgb;
        if (f.bytes.empty())
            continue;
        EXPECT_EQ(f.Rgb(0, 0), kBlack);
        EXPECT_EQ(f.Rgb(d.width - 1, d.height - 1), kBlack);
    }
}

// Runs check(drawing, file, regions, painting) on every drawing whose file is built in, with the
// regions the fill sees in it and its built-in painting, under a trace that names the picture.
template <class Check>
void ForEachBuiltInDrawing(Check check)
{
    for (const DrawingCase& d : Drawings()) {
        SCOPED_TRACE("picture " + std::to_string(d.picture));
        const ArtworkFile f = LoadArtworkFile(d.id);
        if (f.bytes.empty())
            continue;
        // A fatal assertion inside check returns from check alone, so the loop still goes on to
        // the next drawing.
        check(d, f, FindRegions(f), BuiltInPaintings[d.picture]);
    }
}

TEST(Drawings, EachPaintingPointLiesInARegionOfItsOwn)
{
    ForEachBuiltInDrawing([](const DrawingCase& d, const ArtworkFile& f, const Regions& regions,
                             const PaintingRecord& p) {
        ASSERT_EQ(p.count, d.regions);
        // Holds the point that first claimed each region, or -1, so that a clash can name both
        // points.
        std::vector<int> pointOfRegion(regions.area.size(), -1);
        for (int k = 0; k < p.count; ++k) {
            const POINT pt = p.points[k];
            ASSERT_TRUE(pt.x >= 0 && pt.y >= 0 && pt.x < f.width && pt.y < f.height)
                << "point " << k;
            EXPECT_GE(p.notes[k], 0);
            EXPECT_LE(p.notes[k], 11);
            const int r = regions.At(pt.x, pt.y);
            if (r < 0) {
                ADD_FAILURE() << "point " << k << " (" << pt.x << ", " << pt.y
                              << ") is on an outline";
                continue;
            }
            EXPECT_EQ(pointOfRegion[std::size_t(r)], -1)
                << "points " << pointOfRegion[std::size_t(r)] << " and " << k
                << " fill the same region";
            pointOfRegion[std::size_t(r)] = k;
        }
        // Slots past the count must be zero up to the full capacity.
        for (int k = p.count; k < kPaintingCapacity; ++k) {
            EXPECT_EQ(p.points[k].x, 0);
            EXPECT_EQ(p.points[k].y, 0);
            EXPECT_EQ(p.notes[k], 0);
        }
    });
}

TEST(Drawings, PaintingsOpenAndCloseWithTheirGivenRegionsAndColourRuns)
{
    for (const DrawingCase& d : Drawings()) {
        SCOPED_TRACE("picture " + std::to_string(d.picture));
        const PaintingRecord& p = BuiltInPaintings[d.picture];
        // Stops the whole test on a wrong count, since the rows below are read on the strength of
        // it.
        ASSERT_EQ(p.count, d.regions);
        for (std::size_t k = 0; k < d.first.size(); ++k) {
            EXPECT_EQ(p.points[k].x, d.first[k].x) << "row " << k;
            EXPECT_EQ(p.points[k].y, d.first[k].y) << "row " << k;
            EXPECT_EQ(p.notes[k], d.first[k].note) << "row " << k;
        }
        EXPECT_EQ(p.points[p.count - 1].x, d.last.x);
        EXPECT_EQ(p.points[p.count - 1].y, d.last.y);
        EXPECT_EQ(p.notes[p.count - 1], d.last.note);
        const std::vector<ColourRun> runs = RunsOf(p);
        // Keeps both loops below inside the list and stops one run from serving as both an opening
        // and a closing one.
        ASSERT_GE(runs.size(), d.leadingRuns.size() + d.trailingRuns.size());
        for (std::size_t k = 0; k < d.leadingRuns.size(); ++k) {
            EXPECT_EQ(runs[k].note, d.leadingRuns[k].note) << "run " << k;
            EXPECT_EQ(runs[k].length, d.leadingRuns[k].length) << "run " << k;
        }
        for (std::size_t k = 0; k < d.trailingRuns.size(); ++k) {
            // Counts back from the end: with one closing run, k of 0 picks the last run.
            const ColourRun& run = runs[runs.size() - d.trailingRuns.size() + k];
            EXPECT_EQ(run.note, d.trailingRuns[k].note) << "closing run " << k;
            EXPECT_EQ(run.length, d.trailingRuns[k].length) << "closing run " << k;
        }
    }
}

TEST(Drawings, PaintingEveryRegionLeavesNothingSizeableUncolouredAndNothingTooSmallToClick)
{
    // The ground around the figures touches the picture's edge and stays black; a few pixels
    // caught where two outlines nearly meet do not show.
    constexpr int kLargestUnpainted = 40;
    // With the limit above, an enclosed region of 41 to 59 pixels fails either way: too small to
    // be painted, too large to be left.
    constexpr int kSmallestPainted = 60;
    ForEachBuiltInDrawing([&](const DrawingCase&, const ArtworkFile&, const Regions& regions,
                              const PaintingRecord& p) {
        std::vector<bool> painted(regions.area.size(), false);
        for (int k = 0; k < p.count; ++k) {
            const int r = regions.At(p.points[k].x, p.points[k].y);
            if (r < 0)
                continue;
            painted[std::size_t(r)] = true;
            EXPECT_GE(regions.area[std::size_t(r)], kSmallestPainted) << "region of point " << k;
        }
        for (std::size_t r = 0; r < regions.area.size(); ++r) {
            // The edge exempts a region only from having to be painted; one that is painted must
            // still reach the smallest size.
            if (painted[r] || regions.touchesEdge[r])
                continue;
            EXPECT_LE(regions.area[r], kLargestUnpainted)
                << "an unpainted region of " << regions.area[r] << " pixels";
        }
    });
}
