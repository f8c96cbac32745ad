#pragma once
// Helpers of the imaging tests: a bitmap with its own context to draw on, and a screen size set
// for the length of a scope.
#include "platform/gdi/Gdi.h"

namespace fixture {

struct Canvas {
    CBitmap bitmap;
    CDC dc;
    CBitmap* previous = nullptr;
    Canvas(int w, int h, COLORREF fill = RGB(0, 0, 0))
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, w, h);
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    ~Canvas() { dc.SelectObject(previous); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

// A scene whose every pixel differs, so that a draw that touches the wrong pixel shows.
inline void PaintScene(CDC& dc, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dc.SetPixel(x, y, RGB(20 + x, 40 + y, 99));
}

// A screen of this size for the length of a scope; a 4:3 one when only the width is given.
class ScreenWidth {
public:
    explicit ScreenWidth(int width, int height = 0)
    {
        SetScreenMetricsForTest(width, height > 0 ? height : width * 3 / 4);
    }
    ~ScreenWidth() { SetScreenMetricsForTest(0, 0); }
};

} // namespace fixture
