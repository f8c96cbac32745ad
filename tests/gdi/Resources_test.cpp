// Bitmap resources: the find, load and lock path hands out header, colour table and pixels as
// they follow each other; LoadBitmap makes a 32-bit bitmap from 4- and 8-bit files; a missing id
// or a malformed file is simply not there.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/resources/BitmapResource.h"
#include "tests/gdi/fixtures/BmpFixture.h"

namespace {

using fixture::Quad;

// Pixel (x, y) takes table entry (x + y) % 3, so one step right or one row down changes the
// colour, and a picture shifted by a single pixel shows. The table runs red, green, blue, the
// order in which the tests list their expected colours.
fixture::Bytes Stripes(int width, int height, int bits)
{
    std::vector<RGBQUAD> colors{Quad(255, 0, 0), Quad(0, 255, 0), Quad(0, 0, 255)};
    return fixture::MakePalettedBmp(width, height, bits, colors,
                                    [](int x, int y) { return (x + y) % 3; });
}

TEST(ResourcesTest, LockHandsOutHeaderColourTableAndPixelsInSequence)
{
    fixture::Resources resources;
    resources.Add(130, Stripes(8, 3, 8));
    HRSRC found = FindResource(nullptr, 130, RT_BITMAP);
    ASSERT_NE(found, nullptr);
    const auto* data =
        static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(data, nullptr);
    BITMAPINFOHEADER header;
    // Copied out rather than read through a cast pointer, since the bytes of a resource need not
    // be aligned for the structure.
    std::memcpy(&header, data, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 8);
    EXPECT_EQ(header.biHeight, 3);
    EXPECT_EQ(header.biClrUsed, 3u);
    const auto* colors = reinterpret_cast<const RGBQUAD*>(data + 40);
    EXPECT_EQ(colors[2].rgbBlue, 255);
    // Three table entries of 4 bytes follow the 40-byte header, so the pixels begin at byte 52. A
    // row of 8 one-byte pixels is already a multiple of 4 and has no padding.
    const unsigned char* pixels = data + 40 + 4 * 3;
    // Stored bottom row first: the first stored row is the picture's row 2.
    EXPECT_EQ(pixels[0], (0 + 2) % 3);
    EXPECT_EQ(pixels[8 + 1], (1 + 1) % 3);
    // The 14-byte file header is not part of the resource: the size is header, table and 3 rows of
    // 8 bytes, 76 in all.
    EXPECT_EQ(SizeofResource(nullptr, found), 40u + 12u + 24u);
    EXPECT_EQ(FindResource(nullptr, 131, RT_BITMAP), nullptr);
    // The type has to match as well as the id.
    EXPECT_EQ(FindResource(nullptr, 130, 3), nullptr);
}

TEST(ResourcesTest, LoadBitmapGivesTopFirst32BitPixelsFromFourAndEightBitFiles)
{
    // Seven pixels take 3.5 bytes at 4 bits and 7 at 8 bits, so the stored rows are 4 and 8 bytes
    // long; both depths must yield the same 32-bit pixels.
    for (int bits : {4, 8}) {
        fixture::Resources resources;
        resources.Add(128, Stripes(7, 5, bits));  // an odd width pads every row
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(128)) << bits;
        BITMAP info;
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 7);
        EXPECT_EQ(info.bmHeight, 5);
        EXPECT_EQ(info.bmBitsPixel, 32);
        const std::uint32_t expected[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        Bitmap32View view = GetBitmapPixels(bitmap);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(view.bits[y * 7 + x], expected[(x + y) % 3])
                    << bits << "-bit " << x << "," << y;
    }
}

TEST(ResourcesTest, ALargePictureLoadsTheSamePixelsEveryTimeWhereverItsTableLies)
{
    // Large enough that a load lets go of the file's pages when the file lies in the program's
    // image; this table lies in memory of the test's own, which must keep its contents.
    constexpr int kWidth = 1024;
    constexpr int kHeight = 512;
    fixture::Resources resources;
    resources.Add(150, Stripes(kWidth, kHeight, 8));
    const std::uint32_t expected[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    // The second load reads the same table again: had the first one let go of pages that are the
    // test's own memory, the pixels would no longer match here.
    for (int load = 0; load < 2; ++load) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(150)) << "load " << load;
        Bitmap32View view = GetBitmapPixels(bitmap);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(view.bits[y * kWidth + x], expected[(x + y) % 3])
                    << "load " << load << " at " << x << "," << y;
    }
}

TEST(ResourcesTest, MalformedOrMissingBitmapsAreNotThere)
{
    struct Case {
        const char* what;
        void (*spoil)(fixture::Bytes&);
    };
    // Each case breaks one thing in a file that is otherwise valid. The height is the lowest
    // 32-bit integer, which has no positive counterpart. Byte 10 begins the offset of the pixels,
    // 14 + 40 + 12 = 66 in the sound file, so 200 points past its 98 bytes.
    const Case cases[] = {
        {"truncated pixels", [](fixture::Bytes& f) { f.resize(f.size() - 1); }},
        {"truncated header", [](fixture::Bytes& f) { f.resize(30); }},
        {"no file signature", [](fixture::Bytes& f) { f[0] = 'X'; }},
        {"header of another size", [](fixture::Bytes& f) { fixture::InfoOf(f).biSize = 108; }},
        {"compressed", [](fixture::Bytes& f) { fixture::InfoOf(f).biCompression = 1; }},
        {"absurd width", [](fixture::Bytes& f) { fixture::InfoOf(f).biWidth = 0x40000000; }},
        {"absurd height", [](fixture::Bytes& f) { fixture::InfoOf(f).biHeight = -0x7FFFFFFF - 1; }},
        {"zero width", [](fixture::Bytes& f) { fixture::InfoOf(f).biWidth = 0; }},
        {"colour table larger than the depth",
         [](fixture::Bytes& f) { fixture::InfoOf(f).biClrUsed = 300; }},
        {"unknown depth", [](fixture::Bytes& f) { fixture::InfoOf(f).biBitCount = 7; }},
        {"pixels not after the table", [](fixture::Bytes& f) { f[10] = 200; }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one case's damage does not carry over into the next.
        fixture::Bytes file = Stripes(8, 4, 8);
        c.spoil(file);
        fixture::Resources resources;
        resources.Add(140, file);
        EXPECT_EQ(FindResource(nullptr, 140, RT_BITMAP), nullptr) << c.what;
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBitmap(140)) << c.what;
        EXPECT_EQ(bitmap.m_hObject, nullptr) << c.what;
    }
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(999));
    EXPECT_EQ(missing.m_hObject, nullptr);
}

}  // namespace
