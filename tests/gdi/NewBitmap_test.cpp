// A new 32-bit bitmap reads as opaque black wherever nothing has written it yet, whatever its
// buffer held before (buffers of freed bitmaps are used again): through every reader, after
// every operation that writes only part of it, and after every one whose result depends on what
// was there.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

// Large enough that freed buffers of this size are kept for the next bitmap, and a size of this
// test's own, so the next bitmap of it gets the buffer freed last.
constexpr int kW = 203, kH = 171;
constexpr COLORREF kStale = RGB(201, 13, 77);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kInk = RGB(30, 140, 250);

struct Canvas {
    CBitmap bitmap;
    CDC dc;
    CBitmap* previous = nullptr;
    Canvas(int w, int h, bool mono = false)
    {
        dc.CreateCompatibleDC(nullptr);
        mono ? bitmap.CreateBitmap(w, h, 1, 1, nullptr)
             : bitmap.CreateCompatibleBitmap(nullptr, w, h);
        previous = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(previous); }
};

// Leaves a freed buffer of the test's size full of a colour no new bitmap may show.
void LeaveAStaleBuffer()
{
    Canvas stale(kW, kH);
    stale.dc.FillSolidRect(0, 0, kW, kH, kStale);
}

bool Inside(int x, int y, const RECT& r)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(NewBitmap, ReadsAsBlackWhereverNothingWroteItWhateverItsBufferHeld)
{
    Canvas ink(kW, kH), mask(kW, kH, true);
    ink.dc.FillSolidRect(0, 0, kW, kH, kInk);
    mask.dc.FillSolidRect(0, 0, 40, kH, RGB(255, 255, 255));  // 1: the picture is drawn where 0
    CBrush brush(kInk);
    struct Case {
        std::string what;
        std::function<void(CDC&)> draw;
        RECT inked;  // where the bitmap then holds kInk; black everywhere else
    };
    const RECT none{0, 0, 0, 0}, all{0, 0, kW, kH};
    const std::vector<Case> cases = {
        {"nothing", [](CDC&) {}, none},
        {"a fill of part", [](CDC& dc) { dc.FillSolidRect(10, 20, 30, 40, kInk); },
         RECT{10, 20, 40, 60}},
        {"a copy onto part", [&](CDC& dc) { dc.BitBlt(50, 60, 20, 10, &ink.dc, 0, 0, SRCCOPY); },
         RECT{50, 60, 70, 70}},
        {"a copy clipped to part",
         [&](CDC& dc) { dc.BitBlt(-5, -5, kW, kH, &ink.dc, 0, 0, SRCCOPY); },
         RECT{0, 0, kW - 5, kH - 5}},
        {"an OR over all of it", [&](CDC& dc) { dc.BitBlt(0, 0, kW, kH, &ink.dc, 0, 0, SRCPAINT); },
         all},
        {"an AND over all of it", [&](CDC& dc) { dc.BitBlt(0, 0, kW, kH, &ink.dc, 0, 0, SRCAND); },
         none},
        {"a stretch over all of it from beyond the source",
         [&](CDC& dc) { dc.StretchBlt(0, 0, kW, kH, &ink.dc, kW / 2, 0, kW, kH / 2, SRCCOPY); },
         RECT{0, 0, kW / 2 + 1, kH}},
        {"a halftone stretch onto part",
         [&](CDC& dc) {
             dc.SetStretchBltMode(HALFTONE);
             dc.StretchBlt(0, 0, 20, 20, &ink.dc, 0, 0, 10, 10, SRCCOPY);
         },
         RECT{0, 0, 20, 20}},
        {"a masked copy",
         [&](CDC& dc) {
             dc.MaskBlt(0, 0, kW, kH, &ink.dc, 0, 0, mask.bitmap, 0, 0, MAKEROP4(DSTCOPY, SRCCOPY));
         },
         RECT{40, 0, kW, kH}},
        {"a fill of the black",
         [&](CDC& dc) {
             dc.SelectObject(&brush);
             dc.ExtFloodFill(kW / 2, kH / 2, kBlack, FLOODFILLSURFACE);
         },
         all},
    };
    for (const Case& c : cases) {
        LeaveAStaleBuffer();
        Canvas fresh(kW, kH);
        c.draw(fresh.dc);
        const Bitmap32View pixels = GetBitmapPixels(fresh.bitmap);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const COLORREF expected = Inside(x, y, c.inked) ? kInk : kBlack;
                ASSERT_EQ(fresh.dc.GetPixel(x, y), expected) << c.what << " at " << x << "," << y;
                ASSERT_EQ(pixels.bits[static_cast<std::size_t>(y) * kW + x] & 0xFF000000u,
                          0xFF000000u)
                    << c.what;
            }
    }
}

TEST(NewBitmap, ReadAsASourceItIsBlack)
{
    Canvas target(kW, kH);
    target.dc.FillSolidRect(0, 0, kW, kH, kInk);
    LeaveAStaleBuffer();
    Canvas fresh(kW, kH);
    target.dc.BitBlt(0, 0, kW, kH, &fresh.dc, 0, 0, SRCPAINT);
    target.dc.StretchBlt(0, 0, kW / 2, kH / 2, &fresh.dc, 0, 0, kW, kH, SRCCOPY);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(target.dc.GetPixel(x, y), x < kW / 2 && y < kH / 2 ? kBlack : kInk)
                << x << "," << y;
}

TEST(NewBitmap, AWindowSurfaceWrittenWhollyShowsWhatWasWritten)
{
    Canvas ink(kW, kH);
    ink.dc.FillSolidRect(0, 0, kW, kH, kInk);
    LeaveAStaleBuffer();
    CBitmap surface;
    surface.CreateCompatibleBitmap(nullptr, kW, kH);
    CDC window;
    window.AttachSurface(surface, [] {});
    window.StretchBlt(0, 0, kW, kH, &ink.dc, 0, 0, kW / 2, kH / 2, SRCCOPY);
    const Bitmap32View pixels = GetBitmapPixels(surface);
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(pixels.bits[i], 0xFF1E8CFAu) << i;
}

// A decoder that writes every pixel through the pixels it asked for to overwrite: no later reader
// may give the bitmap the black of a new one over what was written.
TEST(NewBitmap, PixelsTakenToOverwriteKeepWhatWasWrittenThroughEveryReader)
{
    LeaveAStaleBuffer();
    CBitmap decoded;
    decoded.CreateCompatibleBitmap(nullptr, kW, kH);
    const Bitmap32View written = GetBitmapPixelsToOverwrite(decoded);
    ASSERT_EQ(written.width, kW);
    ASSERT_EQ(written.height, kH);
    for (int i = 0; i < kW * kH; ++i)
        written.bits[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    const Bitmap32View read = GetBitmapPixels(decoded);
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(read.bits[i], 0xFF000000u | static_cast<std::uint32_t>(i)) << i;
    Canvas target(kW, kH);
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* previous = source.SelectObject(&decoded);
    target.dc.BitBlt(0, 0, kW, kH, &source, 0, 0, SRCCOPY);
    source.SelectObject(previous);
    // The last pixel, number kW * kH - 1, holds 0x008798 as red, green, blue.
    EXPECT_EQ(target.dc.GetPixel(kW - 1, kH - 1), RGB(0x00, 0x87, 0x98));
}

}  // namespace
