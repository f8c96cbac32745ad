#pragma once
// Where each element of the view's frame lies, in client pixels, and where the printed frame lies
// on the page. The drawing and the mouse-click mapping of the painting activities must agree on
// the drawing's place, so both take it from here.
//
// Every division is the language's signed integer division, which truncates toward zero: a
// drawing taller than its band lands at -16, not -17, on a 1024 x 650 client.
#include "imaging/ArtworkScale.h"
#include "platform/core/Types.h"

namespace screen_layout {

// The margin kept below the keyboard and right of the staff.
constexpr int kMargin = 16;
// The margin around the printed frame on each side of the page, in printer pixels.
constexpr int kPrintMargin = 100;

// The large shape: centred across the client, centred in the band above the keyboard's height.
constexpr POINT ShapeOrigin(int cw, int ch, int keyboardHeight, int shapeWidth, int shapeHeight)
{
    return {(cw - shapeWidth) / 2, (ch - keyboardHeight - shapeHeight) / 2};
}

// The line drawing, scaled by the artwork scale it was loaded for, centred in the band that lies
// above the keyboard and its margin.
constexpr RECT DrawingRect(int cw, int ch, int keyboardHeight, ArtworkScale scale, int drawingWidth,
                           int drawingHeight)
{
    const int pw = scale.ToScreen(drawingWidth);
    const int ph = scale.ToScreen(drawingHeight);
    const int x = (cw - pw) / 2;
    const int y = (ch - keyboardHeight - ph - kMargin) / 2;
    return {x, y, x + pw, y + ph};
}

constexpr POINT KeyboardOrigin(int cw, int ch, int keyboardWidth, int keyboardHeight)
{
    return {(cw - keyboardWidth) / 2, ch - keyboardHeight - kMargin};
}

constexpr POINT StaffOrigin(int cw, int ch, int staffWidth, int staffHeight)
{
    return {cw - staffWidth - kMargin, ch - staffHeight - kMargin};
}

// The printed frame: as large as fits inside the margins, with the client's proportions, centred
// on the printable area of horzRes x vertRes printer pixels.
constexpr RECT PrintFrame(int cw, int ch, int horzRes, int vertRes)
{
    const int w = horzRes - 2 * kPrintMargin;
    const int h = vertRes - 2 * kPrintMargin;
    int frameWidth = w;
    int frameHeight = ch * w / cw;
    if (frameHeight >= h) {
        frameWidth = cw * h / ch;
        frameHeight = h;
    }
    const int x = (horzRes - frameWidth) / 2;
    const int y = (vertRes - frameHeight) / 2;
    return {x, y, x + frameWidth, y + frameHeight};
}

}  // namespace screen_layout
