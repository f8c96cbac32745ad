/*
 * Creates 8-bit bitmap sections, copies colour tables to and from the section a context holds, and
 * hands out raw pixel pointers of 32-bit bitmaps. The table functions reach their section through
 * the context, so it has to be selected there first. The two pixel accessors differ in how they
 * settle the pending black of a new bitmap and in whether its written bounds stay usable.
 */
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiInternal.h"

HBITMAP CreateDIBSection(HDC /*hdc*/, const BITMAPINFO* pInfo, UINT usage, void** ppvBits,
                         HANDLE /*hSection*/, DWORD /*offset*/)
{
    if (ppvBits)
        *ppvBits = nullptr;
    if (!pInfo || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    // The limit of 256 keeps the table copy below inside the bitmap's fixed colors array.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biCompression != BI_RGB ||
        h.biPlanes != 1 || h.biHeight <= 0 || h.biClrUsed > 256)
        return nullptr;
    HBITMAP bitmap = gdi::NewBitmap(BitmapFormat::Dib8, h.biWidth, h.biHeight);
    if (!bitmap)
        return nullptr;
    // The caller's table must hold this many entries: with biClrUsed 0 the copy reads 256.
    bitmap->colorCount = h.biClrUsed == 0 ? 256 : static_cast<int>(h.biClrUsed);
    // The table follows the header as it is declared, whatever biSize says.
    std::memcpy(bitmap->colors, pInfo->bmiColors, sizeof(RGBQUAD) * bitmap->colorCount);
    if (ppvBits)
        *ppvBits = bitmap->bytes.data();
    return bitmap;
}

namespace {

HBITMAP SectionOf(HDC hdc)
{
    if (!hdc || !hdc->bitmap || hdc->bitmap->format != BitmapFormat::Dib8)
        return nullptr;
    return hdc->bitmap;
}

UINT EntriesWithin(HBITMAP section, UINT start, UINT count)
{
    // Testing start first keeps the unsigned subtraction from wrapping: of 16 entries, start 10
    // and count 20 give 6, start 16 gives 0.
    const UINT own = static_cast<UINT>(section->colorCount);
    return start >= own ? 0 : std::min(count, own - start);
}

}  // namespace

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors)
{
    HBITMAP section = SectionOf(hdc);
    if (!section || !colors)
        return 0;
    const UINT n = EntriesWithin(section, start, count);
    std::memcpy(colors, section->colors + start, n * sizeof(RGBQUAD));
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors)
{
    HBITMAP section = SectionOf(hdc);
    if (!section || !colors)
        return 0;
    const UINT n = EntriesWithin(section, start, count);
    std::memcpy(section->colors + start, colors, n * sizeof(RGBQUAD));
    return n;
}

Bitmap32View GetBitmapPixels(HBITMAP bitmap)
{
    if (!bitmap || bitmap->format != BitmapFormat::Rgb32)
        return {};
    // Whoever holds the pointer may read any pixel.
    gdi::DefinePixels(*bitmap);
    return {bitmap->rgb.data(), bitmap->width, bitmap->height, bitmap->width * 4};
}

Bitmap32View GetBitmapPixelsToOverwrite(HBITMAP bitmap)
{
    if (!bitmap || bitmap->format != BitmapFormat::Rgb32)
        return {};
    gdi::PrepareToWrite(*bitmap, true);
    // Writes through the pointer bypass NotifyChanged, so the bounds recorded so far no longer
    // cover everything written.
    bitmap->markValid = false;
    return {bitmap->rgb.data(), bitmap->width, bitmap->height, bitmap->width * 4};
}
