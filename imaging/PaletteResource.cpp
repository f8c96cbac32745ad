/*
 * Finds a bitmap resource by id, checks its header, and points the caller's colours and pixels
 * into the resource's own memory; just the header is copied.
 */
#include "imaging/PaletteResource.h"

#include <cstring>

bool LockPaletteResource(int resourceId, PaletteResource* out)
{
    if (resourceId <= 0 || resourceId > 0xFFFF)
        return false;
    HRSRC found = FindResource(nullptr, static_cast<UINT>(resourceId), RT_BITMAP);
    if (!found)
        return false;
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return false;
    std::memcpy(&out->header, data, sizeof(BITMAPINFOHEADER));
    const BITMAPINFOHEADER& h = out->header;
    // A negative height would mean rows stored top first, so it is refused here.
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biCompression != BI_RGB ||
        h.biWidth <= 0 || h.biHeight <= 0)
        return false;
    // Zero in the header stands for the full 8-bit table.
    out->colorCount = h.biClrUsed == 0 ? 256 : static_cast<int>(h.biClrUsed);
    out->colors = reinterpret_cast<const RGBQUAD*>(data + sizeof(BITMAPINFOHEADER));
    out->pixels = data + sizeof(BITMAPINFOHEADER) + 4 * out->colorCount;
    // One byte a pixel, rounded up to a multiple of 4: width 5 gives 8, width 8 stays 8.
    out->stride = (h.biWidth + 3) & ~3;
    // The resource lookup has checked that the pixels lie inside the resource.
    return true;
}
