#pragma once
// Device-independent bitmap sections (8 bits per pixel, a colour table of up to 256 entries, rows
// stored bottom first, each padded to 4 bytes) and direct access to the pixels of 32-bit bitmaps.
#include "platform/gdi/GdiTypes.h"

// An 8-bit section from the header and colour table of pInfo (biClrUsed entries, 0 meaning 256).
// *ppvBits receives the pixels, cleared to index 0. nullptr for any other depth, a compressed or
// top-first layout, or an absurd size. hdc, hSection and offset are accepted and unused.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pInfo, UINT usage, void** ppvBits,
                         HANDLE hSection, DWORD offset);

// Colour tables of the section selected into hdc. They return the number of entries copied: 0
// when hdc holds no section, and never more than the section's own table holds past start.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);

// The pixels of a 32-bit bitmap (all fields zero for any other bitmap).
Bitmap32View GetBitmapPixels(HBITMAP bitmap);
// The pixels of a 32-bit bitmap for a caller that writes every one of them before anything reads
// the bitmap: a new bitmap is not cleared first. Reading through it before then reads garbage.
Bitmap32View GetBitmapPixelsToOverwrite(HBITMAP bitmap);
