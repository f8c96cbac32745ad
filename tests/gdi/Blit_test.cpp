// Block transfers between colour, monochrome and 8-bit bitmaps: the conversion rules, the raster
// operations, the row order of sections and clipping.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/support/Canvas.h"

namespace {

// An 8-bit section with the given table whose pixel (x, y), y counted from the top, is index(x, y).
struct Section {
    // Owned by this struct and deleted in the destructor, after it has been taken out of the
    // context.
    HBITMAP handle = nullptr;
    CDC dc;
    HGDIOBJ previous = nullptr;
    Section(int w, int h, const std::vector<RGBQUAD>& table, int (*index)(int, int))
    {
        // BITMAPINFO declares room for one colour only, so the buffer is sized for the header and
        // a full table of 256; a longer table would overrun it.
        std::vector<unsigned char> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
        info->bmiHeader = BITMAPINFOHEADER{};
        info->bmiHeader.biWidth = w;
        info->bmiHeader.biHeight = h;
        info->bmiHeader.biBitCount = 8;
        // The table gets just as many entries as the caller gave, so an index beyond them has no
        // colour of its own.
        info->bmiHeader.biClrUsed = static_cast<DWORD>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            info->bmiColors[i] = table[i];
        void* bits = nullptr;
        handle = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Rows of a section are padded to four bytes: a width of 3 gives a stride of 4, a width of
        // 9 gives 12.
        const int stride = (w + 3) & ~3;
        // A positive height means the bottom row is stored first, so y is flipped: with h = 3, the
        // top row y = 0 goes to stored row 2.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<unsigned char*>(bits)[(h - 1 - y) * stride + x] =
                    static_cast<unsigned char>(index(x, y));
        dc.CreateCompatibleDC(nullptr);
        previous = dc.SelectObject(handle);
    }
    ~Section()
    {
        // The old bitmap goes back first, so the section is no longer selected when it is deleted.
        dc.SelectObject(previous);
        DeleteObject(handle);
    }
};

// RGBQUAD stores blue first, so the arguments are turned round here and callers can write red,
// green, blue.
RGBQUAD Quad(int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; }

TEST(BlitTest, ColourToMonochromeMarksExactlyTheSourceBackgroundColour)
{
    Canvas colour(4, 1);
    // The near-black pixel shows that the match is exact: with a black background it must give 0,
    // not 1.
    const COLORREF pixels[] = {RGB(0, 0, 0), RGB(1, 1, 1), RGB(255, 255, 255), RGB(0, 0, 0)};
    for (int x = 0; x < 4; ++x)
        colour.dc.SetPixel(x, 0, pixels[x]);
    struct Case {
        COLORREF background;
        const char* bits;
    };
    for (const Case& c : {Case{RGB(0, 0, 0), "1001"}, Case{RGB(255, 255, 255), "0010"},
                          Case{RGB(1, 1, 1), "0100"}}) {
        Canvas mono(4, 1, Canvas::Mono);
        // The background colour that decides the bits is set on the source context, not on the
        // monochrome target.
        colour.dc.SetBkColor(c.background);
        ASSERT_TRUE(mono.dc.BitBlt(0, 0, 4, 1, &colour.dc, 0, 0, SRCCOPY));
        std::string bits;
        for (int x = 0; x < 4; ++x)
            bits += mono.dc.GetPixel(x, 0) == RGB(255, 255, 255) ? '1' : '0';
        EXPECT_EQ(bits, c.bits) << "background " << std::hex << c.background;
    }
}

TEST(BlitTest, SectionToMonochromeComparesTheTableColours)
{
    // Indices 0 and 2 are both pure black in the table; index 1 is near-black.
    Section section(3, 1, {Quad(0, 0, 0), Quad(1, 1, 1), Quad(0, 0, 0)},
                    [](int x, int) { return x; });
    section.dc.SetBkColor(RGB(0, 0, 0));
    Canvas mono(3, 1, Canvas::Mono);
    mono.dc.BitBlt(0, 0, 3, 1, &section.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mono.dc.GetPixel(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(mono.dc.GetPixel(2, 0), RGB(255, 255, 255));

    // A full table with a single pure-black index (5), converted into part of a mask through
    // each operation: only the pixels of that index count as the background colour.
    std::vector<RGBQUAD> table(256);
    // Every other entry has green 1, so index 5 is the only pure black one; even index 0 becomes
    // (0, 1, 0).
    for (int i = 0; i < 256; ++i)
        table[i] = i == 5 ? Quad(0, 0, 0) : Quad(i, 1, 0);
    // The other branch cannot produce 5 by accident: it gives 0 or 1 for column 0 and at least 30
    // after that. Its largest value, 241, still fits a byte.
    Section pixels(9, 2, table, [](int x, int y) { return (x + y) % 3 == 0 ? 5 : x * 30 + y; });
    pixels.dc.SetBkColor(RGB(0, 0, 0));
    for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        // The mask is two columns wider than the copy, which starts at column 1, so columns 0 and
        // 10 show whether a write strays past either side.
        Canvas mask(11, 2, Canvas::Mono);
        mask.dc.FillSolidRect(0, 0, 11, 2, RGB(255, 255, 255));
        // A black top row and a white bottom row give each operation both earlier values to
        // combine with.
        mask.dc.FillSolidRect(0, 0, 11, 1, RGB(0, 0, 0));
        mask.dc.BitBlt(1, 0, 9, 2, &pixels.dc, 0, 0, rop);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 11; ++x) {
                const bool before = y == 1;
                bool bit = before;
                if (x >= 1 && x < 10) {
                    const bool key = (x - 1 + y) % 3 == 0;
                    // On the black top row SRCAND leaves every pixel 0, and on the white bottom
                    // row SRCPAINT leaves every pixel 1; the source pattern shows only on the
                    // other row.
                    bit = rop == SRCCOPY ? key : rop == SRCAND ? (before && key) : (before || key);
                }
                EXPECT_EQ(mask.dc.GetPixel(x, y), bit ? RGB(255, 255, 255) : RGB(0, 0, 0))
                    << rop << " at " << x << "," << y;
            }
    }
}

// A 0 bit becomes the target's text colour and a 1 bit its background colour, and only then is the
// raster operation applied to what the target held.
TEST(BlitTest, MonochromeToColourTakesTheDestinationTextAndBackgroundThroughEachOperation)
{
    Canvas mono(2, 1, Canvas::Mono);
    mono.dc.SetPixel(1, 0, RGB(255, 255, 255));  // bits: 0 then 1
    // The source context's colours must not matter.
    mono.dc.SetTextColor(RGB(9, 9, 9));
    mono.dc.SetBkColor(RGB(7, 7, 7));
    // The values have mixed bits so that the operations give distinct results: scene & text is
    // (0x50, 0x0A, 0x03), while scene | back is (0x5F, 0xFA, 0xCF).
    const COLORREF scene = RGB(0x55, 0xAA, 0x0F);
    const COLORREF text = RGB(0xF0, 0x0F, 0x33);
    const COLORREF back = RGB(0x0F, 0xF0, 0xCC);
    struct Case {
        DWORD rop;
        COLORREF expected0, expected1;
    };
    for (const Case& c : {Case{SRCCOPY, text, back}, Case{SRCAND, scene & text, scene & back},
                          Case{SRCPAINT, scene | text, scene | back}}) {
        Canvas colour(2, 1);
        colour.dc.FillSolidRect(0, 0, 2, 1, scene);
        colour.dc.SetTextColor(text);
        colour.dc.SetBkColor(back);
        colour.dc.BitBlt(0, 0, 2, 1, &mono.dc, 0, 0, c.rop);
        EXPECT_EQ(colour.dc.GetPixel(0, 0), c.expected0) << "rop " << std::hex << c.rop;
        EXPECT_EQ(colour.dc.GetPixel(1, 0), c.expected1) << "rop " << std::hex << c.rop;
    }
}

// The left column counts the indices up and the right column counts them down, so rows read in the
// wrong order would swap the two end colours in both columns.
TEST(BlitTest, SectionsReadThroughTheirTableWithTheTopRowStoredLast)
{
    Section section(2, 3, {Quad(10, 20, 30), Quad(40, 50, 60), Quad(70, 80, 90)},
                    [](int x, int y) { return x == 0 ? y : 2 - y; });
    Canvas colour(2, 3);
    colour.dc.BitBlt(0, 0, 2, 3, &section.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.dc.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(colour.dc.GetPixel(0, 2), RGB(70, 80, 90));
    EXPECT_EQ(colour.dc.GetPixel(1, 0), RGB(70, 80, 90));
    EXPECT_EQ(colour.dc.GetPixel(1, 1), RGB(40, 50, 60));
    // The 32-bit storage is top row first, 0xFFRRGGBB.
    Bitmap32View view = GetBitmapPixels(colour.bitmap);
    EXPECT_EQ(view.bits[0], 0xFF0A141Eu);
    EXPECT_EQ(view.strideBytes, 8);
}

TEST(BlitTest, TransfersAreClippedToBothBitmaps)
{
    Canvas source(3, 3);
    // Each source pixel carries its own coordinates plus one, so a target pixel tells exactly
    // where it was copied from.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.dc.SetPixel(x, y, RGB(x + 1, y + 1, 0));
    struct Case {
        int x, y, w, h, xs, ys;
    };
    // The cases run over the top left, over the bottom right, start before the source's own
    // origin, start near the target's right edge, and miss the target altogether. In the first,
    // target (0, 0) shows source (1, 2), which is RGB(2, 3, 0). BitBlt must succeed even when
    // nothing is left to copy.
    for (const Case& c :
         {Case{-1, -2, 9, 9, 0, 0}, Case{2, 3, 9, 9, 0, 0}, Case{0, 0, 9, 9, -2, -1},
          Case{3, 1, 4, 4, 1, 2}, Case{-50, 0, 3, 3, 0, 0}}) {
        Canvas target(5, 5);
        target.dc.FillSolidRect(0, 0, 5, 5, RGB(200, 200, 200));
        ASSERT_TRUE(target.dc.BitBlt(c.x, c.y, c.w, c.h, &source.dc, c.xs, c.ys, SRCCOPY));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const int sx = x - c.x + c.xs, sy = y - c.y + c.ys;
                // A pixel changes only if it lies in the requested rectangle and its source
                // position exists; the rest keep the grey fill.
                const bool covered = x - c.x >= 0 && x - c.x < c.w && y - c.y >= 0 &&
                                     y - c.y < c.h && sx >= 0 && sx < 3 && sy >= 0 && sy < 3;
                const COLORREF expected = covered ? RGB(sx + 1, sy + 1, 0) : RGB(200, 200, 200);
                EXPECT_EQ(target.dc.GetPixel(x, y), expected)
                    << x << "," << y << " case " << c.x << "," << c.y;
            }
    }
}

// Source and target overlap by two pixels. Copying in place from left to right would read pixels
// already overwritten and spread 0 across the row; the right result is 0, 0, 1, 2.
TEST(BlitTest, OverlappingTransferWithinOneBitmapMovesTheOriginalPixels)
{
    Canvas canvas(4, 1);
    for (int x = 0; x < 4; ++x)
        canvas.dc.SetPixel(x, 0, RGB(x, 0, 0));
    canvas.dc.BitBlt(1, 0, 3, 1, &canvas.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(canvas.dc.GetPixel(x, 0), RGB(x - 1, 0, 0));
}

// A frame's worth of pixels is copied in slices on several threads: every pixel must land where a
// copy row by row puts it, for whole rows of one width as for a part of a wider bitmap.
TEST(BlitTest, LargeCopiesPutEveryPixelWhereItBelongs)
{
    constexpr int kW = 1500, kH = 800;
    Canvas source(kW, kH);
    const Bitmap32View from = GetBitmapPixels(source.bitmap);
    // Each pixel holds its own index. The largest, 1,199,999, fits the 24 colour bits, so no two
    // pixels are alike.
    for (int i = 0; i < kW * kH; ++i)
        from.bits[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    struct Case {
        int targetWidth, x, y, w, h, xs, ys;
    };
    // The cases are a whole bitmap, one shifted down so that seven rows are clipped, one placed
    // inside a wider target, and a part taken from an offset in the source. In the last, target
    // (0, 0) must hold 3 * 1500 + 100 = 4600.
    for (const Case& c :
         {Case{kW, 0, 0, kW, kH, 0, 0}, Case{kW, 0, 7, kW, kH, 0, 0},
          Case{kW + 40, 13, 5, kW, kH, 0, 0}, Case{kW, 0, 0, kW - 100, kH - 3, 100, 3}}) {
        Canvas target(c.targetWidth, kH, RGB(1, 2, 3));
        ASSERT_TRUE(target.dc.BitBlt(c.x, c.y, c.w, c.h, &source.dc, c.xs, c.ys, SRCCOPY));
        const Bitmap32View to = GetBitmapPixels(target.bitmap);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < c.targetWidth; ++x) {
                const int sx = x - c.x + c.xs, sy = y - c.y + c.ys;
                // The source position needs no lower check here, because every offset in the cases
                // is zero or more.
                const bool covered =
                    x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && sx < kW && sy < kH;
                const std::uint32_t expected =
                    covered ? 0xFF000000u | static_cast<std::uint32_t>(sy * kW + sx) : 0xFF010203u;
                // An assertion rather than an expectation, so a broken copy stops at its first
                // wrong pixel instead of reporting up to a million.
                ASSERT_EQ(to.bits[static_cast<std::size_t>(y) * c.targetWidth + x], expected)
                    << x << "," << y << " case " << c.targetWidth << "," << c.x << "," << c.y;
            }
    }
}

}  // namespace
