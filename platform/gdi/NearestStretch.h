#pragma once
// The nearest-pixel stretch of StretchBlt, in the modes other than HALFTONE. Private to
// platform/gdi.
#include "platform/gdi/PixelRows.h"

namespace gdi {

struct StretchRect {
    int x, y, width, height;
};

// Target pixel (x + i, y + j) takes source pixel (xSrc + i * srcWidth / width, ySrc + j *
// srcHeight / height), integer divisions of the full products; target pixels outside the
// destination, or whose source lies outside the source bitmap, are left alone. A colour
// destination reads monochrome sources through dstDC's text and background colours; a monochrome
// destination takes 1 where the source equals srcDC's background colour.
void NearestOnto(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const StretchRect& target,
                 const StretchRect& source, HDC dstDC, HDC srcDC);

}  // namespace gdi
