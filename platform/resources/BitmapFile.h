#pragma once
// The checks that make a BMP file safe to read: a 14-byte file header, a 40-byte info header, an
// uncompressed depth of 1, 4, 8, 24 or 32 bits, a sane size, a colour table that fits the depth,
// and pixels that follow the colour table directly and lie wholly inside the file.
#include <cstddef>

#include "platform/gdi/GdiTypes.h"

struct BitmapFileView {
    BITMAPINFOHEADER header;  // a copy, so its fields need no alignment
    const RGBQUAD* colors;    // colorCount entries
    int colorCount;
    const unsigned char* pixels;
    int stride;     // bytes per stored row, a multiple of 4
    bool bottomUp;  // rows stored bottom first (positive height)
    int width;
    int height;  // always positive
};

// True when the file is readable; fills *view when given.
bool ParseBitmapFile(const unsigned char* data, std::size_t size, BitmapFileView* view);
