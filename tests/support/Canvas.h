#pragma once
// A memory device context holding a bitmap of its own, colour or monochrome, for as long as it
// lives: something for a test to draw on and read back. Header-only, because only the suites
// that link the gdi library may use it.
#include "platform/gdi/Gdi.h"

struct Canvas {
    enum Depth { Colour, Mono };

    Canvas(int width, int height, Depth depth = Colour)
    {
        dc.CreateCompatibleDC(nullptr);
        if (depth == Mono)
            bitmap.CreateBitmap(width, height, 1, 1, nullptr);
        else
            bitmap.CreateCompatibleBitmap(nullptr, width, height);
        previous = dc.SelectObject(&bitmap);
    }
    // A colour canvas painted all over in one colour.
    Canvas(int width, int height, COLORREF fill) : Canvas(width, height)
    {
        dc.FillSolidRect(0, 0, width, height, fill);
    }
    ~Canvas() { dc.SelectObject(previous); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    CBitmap bitmap;
    CDC dc;
    CBitmap* previous = nullptr;
};
