// Transfers through a monochrome mask: which operation applies where, in rows long enough to
// cross whole blocks of kept, replaced and mixed pixels, clipped to all three bitmaps.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/support/Canvas.h"

namespace {

// These tests draw a picture onto a scene through a one-bit mask, then read each scene pixel back
// and compare it with the colour worked out from its coordinates. Scene, Picture and MaskBit are
// pure functions of position: they fill the bitmaps and also supply the expected values, so no
// copy of the bitmaps is needed. Each transfer starts from a newly filled scene, because MaskBlt
// changes its target. The second test takes its pixels from an 8-bit section, and the last makes
// the destination, source and mask differ in size.
constexpr int kW = 100, kH = 3;

// Runs of 40 ones, 40 zeros, then alternating, differing by row.
bool MaskBit(int x, int y) { return x < 40 ? (y != 1) : x < 80 ? (y == 1) : ((x + y) % 3 == 0); }
// Blue is 7 in the scene and 9 in the picture, so the two differ at every position and a wrongly
// chosen pixel cannot match by chance. Red and green carry the coordinates, which exposes a
// shifted one.
COLORREF Scene(int x, int y) { return RGB(x, y, 7); }
COLORREF Picture(int x, int y) { return RGB(255 - x, 200 + y, 9); }

TEST(MaskBltTest, EachOperationAppliesWhereItsMaskBitSays)
{
    Canvas mask(kW, kH, Canvas::Mono), picture(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            mask.dc.SetPixel(x, y, MaskBit(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0));
            picture.dc.SetPixel(x, y, Picture(x, y));
        }
    // The two flags say whether the picture is expected where the mask holds 1 and where it holds
    // 0.
    struct Case {
        DWORD rop;
        bool pictureWhereOne, pictureWhereZero;
    };
    // The first operation of MAKEROP4 applies where the mask bit is 1, the second where it is 0.
    // With DSTCOPY, SRCCOPY, pixel (0, 0) has bit 1 and keeps the scene, while (40, 0) has bit 0
    // and becomes Picture(40, 0), RGB(215, 200, 9).
    for (const Case& c : {Case{MAKEROP4(DSTCOPY, SRCCOPY), false, true},
                          Case{MAKEROP4(SRCCOPY, DSTCOPY), true, false},
                          Case{MAKEROP4(SRCCOPY, SRCCOPY), true, true},
                          Case{MAKEROP4(DSTCOPY, DSTCOPY), false, false}}) {
        Canvas scene(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                scene.dc.SetPixel(x, y, Scene(x, y));
        ASSERT_TRUE(scene.dc.MaskBlt(0, 0, kW, kH, &picture.dc, 0, 0, mask.bitmap, 0, 0, c.rop));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool picked = MaskBit(x, y) ? c.pictureWhereOne : c.pictureWhereZero;
                ASSERT_EQ(scene.dc.GetPixel(x, y), picked ? Picture(x, y) : Scene(x, y))
                    << x << "," << y << " rop " << std::hex << c.rop;
            }
    }
    Canvas scene(kW, kH);
    // Two calls that must be refused: one asks for an operation other than SRCCOPY or DSTCOPY, the
    // other passes a colour bitmap as the mask.
    EXPECT_FALSE(scene.dc.MaskBlt(0, 0, kW, kH, &picture.dc, 0, 0, mask.bitmap, 0, 0,
                                  MAKEROP4(SRCAND, SRCCOPY)));
    EXPECT_FALSE(scene.dc.MaskBlt(0, 0, kW, kH, &picture.dc, 0, 0, picture.bitmap, 0, 0,
                                  MAKEROP4(DSTCOPY, SRCCOPY)));
}

// An 8-bit section drawn through a mask at offsets in all three bitmaps: the pixels that land
// read through the section's colour table, wherever they sit in the stored rows.
TEST(MaskBltTest, ASectionReadsThroughItsColourTableWhereTheMaskLetsItThrough)
{
    constexpr int kSw = 90, kSh = 4;
    auto index = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    auto colour = [](int i) { return RGB(i, 255 - i, 3); };
    // BITMAPINFO declares room for a single colour, so the storage is sized by hand for the header
    // and 256 entries.
    std::vector<unsigned char> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = kSw;
    info->bmiHeader.biHeight = kSh;
    info->bmiHeader.biBitCount = 8;
    // RGBQUAD is laid out blue, green, red, so entry i is the same colour as colour(i).
    for (int i = 0; i < 256; ++i)
        info->bmiColors[i] = RGBQUAD{3, BYTE(255 - i), BYTE(i), 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    // Stored rows are padded to a multiple of four bytes: 90 becomes 92. The positive height
    // stores the bottom row first, so picture row 0 begins at byte 3 * 92 = 276.
    const int stride = (kSw + 3) & ~3;
    for (int y = 0; y < kSh; ++y)
        for (int x = 0; x < kSw; ++x)
            static_cast<unsigned char*>(bits)[(kSh - 1 - y) * stride + x] =
                static_cast<unsigned char>(index(x, y));
    CDC sectionDC;
    sectionDC.CreateCompatibleDC(nullptr);
    HGDIOBJ previous = sectionDC.SelectObject(section);
    Canvas mask(kW, kH, Canvas::Mono);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            mask.dc.SetPixel(x, y, MaskBit(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // The three offsets differ, so mixing up two of them shows. The rectangle stays inside all
    // three bitmaps: source columns 3 to 87 of 90, mask columns 1 to 85 of 100.
    constexpr int kX = 2, kY = 0, kXSrc = 3, kYSrc = 1, kXMask = 1, kWidth = 85, kHeight = 3;
    for (bool whereZero : {true, false}) {
        Canvas scene(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                scene.dc.SetPixel(x, y, Scene(x, y));
        const DWORD rop = whereZero ? MAKEROP4(DSTCOPY, SRCCOPY) : MAKEROP4(SRCCOPY, DSTCOPY);
        ASSERT_TRUE(scene.dc.MaskBlt(kX, kY, kWidth, kHeight, &sectionDC, kXSrc, kYSrc, mask.bitmap,
                                     kXMask, 0, rop));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int i = x - kX, j = y - kY;
                const bool inside = i >= 0 && i < kWidth && j >= 0 && j < kHeight;
                // MaskBit differs from whereZero exactly where the picture is due. With whereZero
                // true, scene pixel (41, 0) has i = 39 and mask column 40, a 0 bit, so it takes
                // source pixel (42, 1): index 307 % 256 = 51, RGB(51, 204, 3).
                const bool picked = inside && MaskBit(kXMask + i, j) != whereZero;
                ASSERT_EQ(scene.dc.GetPixel(x, y),
                          picked ? colour(index(kXSrc + i, kYSrc + j)) : Scene(x, y))
                    << x << "," << y << (whereZero ? " where 0" : " where 1");
            }
    }
    // The section has to be out of the DC before it is deleted; its pixel memory goes with it, so
    // bits is not freed separately.
    sectionDC.SelectObject(previous);
    DeleteObject(section);
}

TEST(MaskBltTest, ClippedToDestinationSourceAndMask)
{
    Canvas mask(4, 4, Canvas::Mono),
        picture(6, 6);  // mask all 0: the picture everywhere it reaches
    picture.dc.FillSolidRect(0, 0, 6, 6, RGB(1, 2, 3));
    Canvas scene(5, 5);
    scene.dc.FillSolidRect(0, 0, 5, 5, RGB(50, 50, 50));
    // The mask's four columns land on scene columns -1 to 2, of which the first is cut off. Its
    // rows land on 2 to 5, and the scene ends at row 4. Column 3 keeps the scene although the
    // picture would reach it.
    ASSERT_TRUE(scene.dc.MaskBlt(-1, 2, 6, 6, &picture.dc, 0, 0, mask.bitmap, 0, 0,
                                 MAKEROP4(DSTCOPY, SRCCOPY)));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // Mask column c covers scene column c - 1; rows 2 and 3 of the scene carry mask rows 0,
            // 1, 2.
            const bool covered = x <= 2 && y >= 2;
            EXPECT_EQ(scene.dc.GetPixel(x, y), covered ? RGB(1, 2, 3) : RGB(50, 50, 50))
                << x << "," << y;
        }
}

}  // namespace
