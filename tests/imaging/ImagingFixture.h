#pragma once
// Helpers of the imaging tests: a screen size set for the length of a scope, and the shared
// Canvas to draw on.
#include "platform/gdi/Gdi.h"
#include "tests/support/Canvas.h"

namespace fixture {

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

}  // namespace fixture
