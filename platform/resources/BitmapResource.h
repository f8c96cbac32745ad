#pragma once
// Bitmap resources by 16-bit id over the registered BMP blobs, found, loaded and locked in the
// manner the pictures are read: a locked bitmap resource starts with its 40-byte
// BITMAPINFOHEADER, followed by its colour table and then its pixels (rows padded to 4 bytes).
// Only well-formed uncompressed BMPs of 1, 4, 8, 24 or 32 bits with a 40-byte header are found;
// anything truncated, compressed or of absurd size is treated as missing, so nothing that reads
// a locked resource within SizeofResource bytes can read outside the blob.
#include <cstddef>

#include "platform/core/Types.h"

using HMODULE = struct HINSTANCE__*;  // nullptr: the program's own module
using HRSRC = const struct HRSRC__*;
using HGLOBAL = const void*;

constexpr UINT RT_BITMAP = 2;

HRSRC FindResource(HMODULE module, UINT resourceId, UINT type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
