// Stretched transfers: nearest pixel in the default mode, the average of the covered source area
// in HALFTONE.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/support/Canvas.h"

namespace {

// Writes the values into row 0 from the left, with blue running against red and green: 10 becomes
// RGB(10, 10, 245). Values must lie in 0 to 255. The canvas comes back so that calls can be
// chained.
Canvas& Row(Canvas& c, const std::vector<int>& greys)
{
    for (std::size_t x = 0; x < greys.size(); ++x)
        c.dc.SetPixel(static_cast<int>(x), 0, RGB(greys[x], greys[x], 255 - greys[x]));
    return c;
}

// Red alone is enough to recognise the values Row wrote, as it holds them unchanged.
std::vector<int> RedOfRow(Canvas& c, int width, int y = 0)
{
    std::vector<int> reds;
    for (int x = 0; x < width; ++x)
        reds.push_back(GetRValue(c.dc.GetPixel(x, y)));
    return reds;
}

TEST(StretchTest, DefaultModeTakesTheNearestSourcePixel)
{
    Canvas source(3, 1);
    Row(source, {10, 20, 30});
    EXPECT_EQ(Canvas(1, 1).dc.GetStretchBltMode(), BLACKONWHITE);
    Canvas wide(6, 1);
    wide.dc.StretchBlt(0, 0, 6, 1, &source.dc, 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(RedOfRow(wide, 6), (std::vector<int>{10, 10, 20, 20, 30, 30}));
    Canvas narrow(2, 1);
    // Target i reads source i * 3 / 2 with the fraction dropped, which gives pixels 0 and 1; the
    // value 30 is never read. Sampling at the pixel centres would give 10 and 30 instead.
    narrow.dc.StretchBlt(0, 0, 2, 1, &source.dc, 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(RedOfRow(narrow, 2), (std::vector<int>{10, 20}));
}

TEST(StretchTest, HalftoneAveragesTheSourceAreaEachTargetPixelCovers)
{
    // The expected values are weighted means. In 0, 90, 180 onto two pixels each target covers 1.5
    // source pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150. In 0, 200 onto three
    // the middle target lies half on each source pixel, hence 100. The mean of 0 and 255 is 127.5,
    // which may round either way, so the check allows one level.
    struct Case {
        std::vector<int> source;
        int targetWidth;
        std::vector<int> expected;
    };
    // 3 -> 2: target 0 covers pixel 0 and half of pixel 1, target 1 the other half and pixel 2.
    for (const Case& c : {Case{{0, 90, 180}, 2, {30, 150}}, Case{{0, 100, 200, 60}, 2, {50, 130}},
                          Case{{0, 255}, 1, {128}}, Case{{0, 120}, 4, {0, 0, 120, 120}},
                          Case{{0, 200}, 3, {0, 100, 200}}, Case{{30, 60, 90}, 3, {30, 60, 90}}}) {
        Canvas source(static_cast<int>(c.source.size()), 1);
        Row(source, c.source);
        Canvas target(c.targetWidth, 1);
        target.dc.SetStretchBltMode(HALFTONE);
        target.dc.StretchBlt(0, 0, c.targetWidth, 1, &source.dc, 0, 0,
                             static_cast<int>(c.source.size()), 1, SRCCOPY);
        const std::vector<int> reds = RedOfRow(target, c.targetWidth);
        // Stops a case whose expected list has another length than its target width before the
        // loop indexes both lists.
        ASSERT_EQ(reds.size(), c.expected.size());
        for (std::size_t i = 0; i < reds.size(); ++i)
            EXPECT_NEAR(reds[i], c.expected[i], 1) << "target " << i << " of " << c.targetWidth;
    }
}

TEST(StretchTest, HalftoneAveragesInBothDirectionsAndKeepsUniformAreasExact)
{
    Canvas source(2, 2);
    source.dc.SetPixel(0, 0, RGB(0, 0, 0));
    source.dc.SetPixel(1, 0, RGB(100, 40, 0));
    source.dc.SetPixel(0, 1, RGB(200, 80, 0));
    source.dc.SetPixel(1, 1, RGB(100, 40, 255));
    Canvas one(1, 1);
    one.dc.SetStretchBltMode(HALFTONE);
    one.dc.StretchBlt(0, 0, 1, 1, &source.dc, 0, 0, 2, 2, SRCCOPY);
    // Each channel is averaged over all four pixels: red (0 + 100 + 200 + 100) / 4 = 100, green
    // 160 / 4 = 40, blue 255 / 4 = 63.75.
    const COLORREF mean = one.dc.GetPixel(0, 0);
    EXPECT_NEAR(GetRValue(mean), 100, 1);
    EXPECT_NEAR(GetGValue(mean), 40, 1);
    EXPECT_NEAR(GetBValue(mean), 64, 1);

    // An odd enlargement of a flat colour must not drift: every weight set sums to the whole.
    Canvas flat(7, 5);
    flat.dc.FillSolidRect(0, 0, 7, 5, RGB(201, 13, 77));
    Canvas big(19, 11);
    big.dc.SetStretchBltMode(HALFTONE);
    // At 7 to 19 columns, target 2 spans 14/19 to 21/19 and so takes 5/7 of source column 0 and
    // 2/7 of column 1. Neither is a round fraction, and weights that added up to slightly less
    // than one would turn 201 into 200; hence the exact comparison below.
    big.dc.StretchBlt(0, 0, 19, 11, &flat.dc, 0, 0, 7, 5, SRCCOPY);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 19; ++x)
            ASSERT_EQ(big.dc.GetPixel(x, y), RGB(201, 13, 77)) << x << "," << y;
}

// The exact share of source pixel k (of length) in target pixel i (of n), along one axis.
double Share(int i, int n, int k, int length)
{
    // Target pixel i covers this stretch of the source axis, measured in source pixels.
    const double begin = static_cast<double>(i) * length / n,
                 end = static_cast<double>(i + 1) * length / n;
    // The overlap with source pixel k, which spans k to k + 1, over the covered length; the outer
    // max makes it 0 where they do not meet. The shares of one target pixel add up to 1. Share(0,
    // 2, 1, 3) covers 0 to 1.5, overlaps pixel 1 by 0.5 and gives 1/3.
    return std::max(0.0, std::min(end, k + 1.0) - std::max(begin, static_cast<double>(k))) /
           (end - begin);
}

TEST(StretchTest, HalftoneStaysWithinTwoLevelsOfTheExactAreaAverage)
{
    struct Case {
        int sw, sh, tw, th;
    };
    // Enlargements by odd factors and a reduction, wide enough for every path through the rows.
    for (const Case& c : {Case{7, 5, 23, 13}, Case{13, 3, 41, 7}, Case{40, 9, 17, 4}}) {
        Canvas source(c.sw, c.sh);
        // Neighbouring pixels and channels differ by large steps, so a wrong neighbour, weight or
        // channel order moves the result well beyond the tolerance.
        auto channel = [](int x, int y, int k) { return (x * 53 + y * 97 + k * 71) % 256; };
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x)
                source.dc.SetPixel(x, y, RGB(channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)));
        Canvas target(c.tw, c.th);
        target.dc.SetStretchBltMode(HALFTONE);
        target.dc.StretchBlt(0, 0, c.tw, c.th, &source.dc, 0, 0, c.sw, c.sh, SRCCOPY);
        for (int ty = 0; ty < c.th; ++ty)
            for (int tx = 0; tx < c.tw; ++tx) {
                double expected[3] = {};
                for (int y = 0; y < c.sh; ++y)
                    for (int x = 0; x < c.sw; ++x) {
                        // The covered area is a rectangle, so its share of a source pixel is the
                        // product of the shares along the two axes. Summing over the whole source
                        // is slow but needs no choice of which pixels matter; the others add 0.
                        const double share = Share(tx, c.tw, x, c.sw) * Share(ty, c.th, y, c.sh);
                        for (int k = 0; k < 3; ++k)
                            expected[k] += share * channel(x, y, k);
                    }
                const COLORREF got = target.dc.GetPixel(tx, ty);
                const int channels[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(channels[k], expected[k], 2.0)
                        << c.sw << "->" << c.tw << " at " << tx << "," << ty;
            }
    }
}

TEST(StretchTest, LargeHalftoneEnlargementPutsEverySourcePixelInItsPlace)
{
    // Large enough to be shared out among threads; doubling makes each target one source pixel.
    constexpr int kW = 600, kH = 400;
    Canvas source(kW, kH);
    // The colour spells out the position: red and green hold the low bytes of x and y, blue their
    // high parts. Pixel (300, 260) is RGB(44, 4, 17), and no two pixels are alike, so a row or
    // band put in the wrong place cannot pass.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            source.dc.SetPixel(x, y, RGB(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)));
    Canvas target(2 * kW, 2 * kH);
    target.dc.SetStretchBltMode(HALFTONE);
    target.dc.StretchBlt(0, 0, 2 * kW, 2 * kH, &source.dc, 0, 0, kW, kH, SRCCOPY);
    for (int y = 0; y < 2 * kH; ++y)
        for (int x = 0; x < 2 * kW; ++x)
            ASSERT_EQ(target.dc.GetPixel(x, y), source.dc.GetPixel(x / 2, y / 2)) << x << "," << y;
}

// A 32-bit source row is blended where it lies, an 8-bit one after its conversion into a row of
// its own: the same colours give the same pixels, whether the source area stops short of the
// bitmap's right edge or reaches it, and on the bitmap's last row.
TEST(StretchTest, HalftoneEnlargementReadsA32BitSourceAsItsColoursInASection)
{
    constexpr int kW = 37, kH = 23;
    auto index = [](int x, int y) { return (x * 29 + y * 71) % 256; };
    // BITMAPINFO declares room for a single colour, so the memory for a table of 256 is set aside
    // by hand.
    std::vector<unsigned char> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = kW;
    // A positive height stores the rows bottom first, which is why the pixels below are written
    // from row kH - 1 - y.
    info->bmiHeader.biHeight = kH;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biClrUsed = 256;
    // RGBQUAD lists blue before green and red. Entry 100 is blue 100, green 155, red 188, so
    // swapped channels show.
    for (int i = 0; i < 256; ++i)
        info->bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                                     static_cast<BYTE>((i * 7) % 256), 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    Canvas colour(kW, kH);
    // Rows of a section are padded to a multiple of 4 bytes: 37 pixels take 40. Picture row 0
    // therefore starts at byte 22 * 40 = 880.
    const int stride = (kW + 3) & ~3;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int i = index(x, y);
            static_cast<unsigned char*>(bits)[(kH - 1 - y) * stride + x] =
                static_cast<unsigned char>(i);
            const RGBQUAD& q = info->bmiColors[i];
            colour.dc.SetPixel(x, y, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }
    CDC sectionDC;
    sectionDC.CreateCompatibleDC(nullptr);
    HGDIOBJ oldSection = sectionDC.SelectObject(section);

    struct Case {
        const char* what;
        int sx, sy, sw, sh, tw, th;
    };
    // When enlarging, a target pixel covers at most two neighbouring source columns. At the
    // bitmap's right edge the second one does not exist, so the areas end at that edge, one column
    // before it and well short of it.
    const Case cases[] = {
        {"the whole bitmap", 0, 0, kW, kH, 83, 50},
        {"short of the right edge", 3, 2, 20, 15, 47, 31},
        {"reaching the right edge and the last row", 10, 5, kW - 10, kH - 5, 61, 40},
        {"one column from the right edge", 0, 0, kW - 1, kH, 90, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas fromColour(c.tw, c.th), fromSection(c.tw, c.th);
        fromColour.dc.SetStretchBltMode(HALFTONE);
        fromSection.dc.SetStretchBltMode(HALFTONE);
        fromColour.dc.StretchBlt(0, 0, c.tw, c.th, &colour.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY);
        fromSection.dc.StretchBlt(0, 0, c.tw, c.th, &sectionDC, c.sx, c.sy, c.sw, c.sh, SRCCOPY);
        const Bitmap32View a = GetBitmapPixels(fromColour.bitmap);
        const Bitmap32View b = GetBitmapPixels(fromSection.bitmap);
        // Compares all 32 bits with no tolerance: the two sources may differ in storage, but not
        // in a single resulting pixel.
        EXPECT_TRUE(std::equal(a.bits, a.bits + c.tw * c.th, b.bits));
    }
    // The section is taken out of the DC first, since GDI does not delete a bitmap that is still
    // selected.
    sectionDC.SelectObject(oldSection);
    DeleteObject(section);
}

// The default mode, pixel by pixel from its formula: target (x + i, y + j) takes source
// (xSrc + i * srcWidth / width, ySrc + j * srcHeight / height); target pixels outside the
// destination or whose source is outside the source keep what they had.
TEST(StretchTest, DefaultModeEqualsTheNearestPixelFormulaEverywhere)
{
    struct Case {
        int sw, sh, xSrc, ySrc, srcWidth, srcHeight;
        int dw, dh, x, y, width, height;
        DWORD rop;
    };
    const Case cases[] = {
        {7, 5, 0, 0, 7, 5, 23, 13, 0, 0, 23, 13, SRCCOPY},       // odd enlargement
        {41, 9, 0, 0, 41, 9, 17, 4, 0, 0, 17, 4, SRCCOPY},       // reduction
        {7, 5, 1, 2, 5, 3, 20, 20, 3, 4, 11, 9, SRCCOPY},        // part of the source, at an offset
        {6, 6, -2, -1, 10, 9, 12, 12, -3, -2, 19, 17, SRCCOPY},  // both clipped on every side
        {7, 5, 0, 0, 7, 5, 16, 11, 1, 1, 13, 9, SRCAND},
        {7, 5, 0, 0, 7, 5, 16, 11, 1, 1, 13, 9, SRCPAINT},
        {300, 200, 0, 0, 300, 200, 1000, 700, 0, 0, 1000, 700, SRCCOPY},  // shared among threads
        {300, 200, 0, 0, 300, 200, 1000, 700, -5, 3, 1003, 699, SRCPAINT},
    };
    auto sourceColour = [](int x, int y) {
        return RGB((x * 37) % 256, (y * 59) % 256, (x + y) % 256);
    };
    // The target starts with a pattern of its own, so pixels that must be kept can be told from
    // written ones. Green 0x5A has both set and clear bits: AND and OR agree there only where the
    // source's green is 0x5A too.
    auto sceneColour = [](int x, int y) { return RGB((x * 11 + y) % 256, 0x5A, (y * 13) % 256); };
    for (const Case& c : cases) {
        Canvas source(c.sw, c.sh), target(c.dw, c.dh);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x)
                source.dc.SetPixel(x, y, sourceColour(x, y));
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x)
                target.dc.SetPixel(x, y, sceneColour(x, y));
        target.dc.StretchBlt(c.x, c.y, c.width, c.height, &source.dc, c.xSrc, c.ySrc, c.srcWidth,
                             c.srcHeight, c.rop);
        for (int ty = 0; ty < c.dh; ++ty)
            for (int tx = 0; tx < c.dw; ++tx) {
                COLORREF expected = sceneColour(tx, ty);
                if (tx >= c.x && tx < c.x + c.width && ty >= c.y && ty < c.y + c.height) {
                    // The offset within the destination is never negative here, so the division
                    // rounds down; xSrc is added afterwards, since a negative sum would be
                    // truncated the other way. In the case clipped on every side, column 0 gives
                    // -2 + 3 * 10 / 19 = -1 and keeps the scene, while column 1 gives source
                    // column 0.
                    const int sx = c.xSrc + (tx - c.x) * c.srcWidth / c.width;
                    const int sy = c.ySrc + (ty - c.y) * c.srcHeight / c.height;
                    if (sx >= 0 && sx < c.sw && sy >= 0 && sy < c.sh) {
                        const COLORREF s = sourceColour(sx, sy);
                        // AND and OR carry nothing from bit to bit, so applying them to the whole
                        // COLORREF equals applying them to each channel.
                        expected = c.rop == SRCCOPY  ? s
                                   : c.rop == SRCAND ? (expected & s)
                                                     : (expected | s);
                    }
                }
                ASSERT_EQ(target.dc.GetPixel(tx, ty), expected)
                    << c.sw << "x" << c.sh << " -> " << c.width << "x" << c.height << " at " << tx
                    << "," << ty;
            }
    }
}

TEST(StretchTest, DefaultModeOntoMonochromeMarksTheSourceBackgroundColour)
{
    Canvas source(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.dc.SetPixel(x, y, (x + y) % 2 ? RGB(9, 9, 9) : RGB(200, 0, 0));
    // The background colour that decides is the source DC's: pixels of exactly this colour become
    // white in the mask, all others black.
    source.dc.SetBkColor(RGB(9, 9, 9));
    CBitmap mask;
    mask.CreateBitmap(13, 7, 1, 1, nullptr);
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap* previous = maskDC.SelectObject(&mask);
    maskDC.StretchBlt(0, 0, 13, 7, &source.dc, 0, 0, 5, 3, SRCCOPY);
    for (int ty = 0; ty < 7; ++ty)
        for (int tx = 0; tx < 13; ++tx) {
            // The default mode's formula again, now choosing which source pixel is compared:
            // target (3, 0) reads source (1, 0), which has the background colour, and turns white.
            const int sx = tx * 5 / 13, sy = ty * 3 / 7;
            ASSERT_EQ(maskDC.GetPixel(tx, ty), (sx + sy) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0))
                << tx << "," << ty;
        }
    maskDC.SelectObject(previous);
}

TEST(StretchTest, StretchIsClippedToTheDestination)
{
    Canvas source(2, 2);
    source.dc.FillSolidRect(0, 0, 2, 2, RGB(50, 50, 50));
    for (int mode : {BLACKONWHITE, HALFTONE}) {
        Canvas target(4, 4);
        target.dc.SetStretchBltMode(mode);
        // The destination spans columns 2 to 9 and rows -2 to 5, of which the target holds columns
        // 2 and 3 in all its rows. Pixel (3, 3) is thus written and (1, 3), left of it, stays
        // black. The source has one colour, so only the clipping can make a difference, and both
        // modes must clip alike.
        target.dc.StretchBlt(2, -2, 8, 8, &source.dc, 0, 0, 2, 2, SRCCOPY);
        EXPECT_EQ(target.dc.GetPixel(3, 3), RGB(50, 50, 50)) << mode;
        EXPECT_EQ(target.dc.GetPixel(1, 3), RGB(0, 0, 0)) << mode;
    }
}

}  // namespace
