#pragma once
// The 8-bit pictures among the bitmap resources, read where they lie: their header, colour table
// and pixels, rows stored bottom first and padded to 4 bytes.
#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/resources/BitmapResource.h"

// A locked 8-bit bitmap resource: its header, colour table and pixels.
struct PaletteResource {
    BITMAPINFOHEADER header;
    const RGBQUAD* colors = nullptr;
    int colorCount = 0;
    const std::uint8_t* pixels = nullptr;
    int stride = 0;  // bytes per source row
};

// Only 8-bit uncompressed bitmaps stored bottom first are pictures of this kind: false, and
// nothing read, for anything else.
bool LockPaletteResource(int resourceId, PaletteResource* out);
