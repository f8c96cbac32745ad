#pragma once
// The value types and constants of our graphics layer: handles, bitmap headers, colour-table
// entries, raster operations, stretch modes and device capabilities. Everything draws into plain
// pixel buffers of our own; Qt only ever sees the finished 32-bit pixels of a window surface or a
// printed page.
#include <cstdint>

#include "platform/core/Types.h"

// Handles. What they point to is private to the graphics layer.
using HGDIOBJ = void*;
using HBITMAP = struct HBITMAP__*;
using HBRUSH = struct HBRUSH__*;
using HDC = struct HDC__*;

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

// The 40-byte header of a device-independent bitmap, laid out as in a BMP file.
#pragma pack(push, 2)
struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // positive: rows stored bottom first
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;  // 0 means all 2^biBitCount entries
    DWORD biClrImportant = 0;
};

// The 14-byte header in front of a BMP file.
struct BITMAPFILEHEADER {
    WORD bfType = 0x4D42;  // "BM"
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// A header followed by its colour table; bmiColors runs on past its declared length.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// What GetBitmap reports about a bitmap.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;    // 32 for screen bitmaps, 1 for monochrome, 8 for sections
    void* bmBits = nullptr;  // the pixels of a section, else nullptr
};

// The 32-bit pixels of a screen-compatible bitmap: top row first, 0xFFRRGGBB, so that
// QImage::Format_RGB32 can wrap them without a copy.
struct Bitmap32View {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// Raster operations of BitBlt and StretchBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;  // source OR destination
constexpr DWORD SRCAND = 0x008800C6;    // source AND destination
constexpr DWORD DSTCOPY = 0x00AA0029;   // the destination as it is

// A MaskBlt operation: fore applies where the mask is 1, back where it is 0.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) { return ((back << 8) & 0xFF000000u) | fore; }

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Flood-fill kinds.
constexpr UINT FLOODFILLBORDER = 0;   // paint up to a border colour
constexpr UINT FLOODFILLSURFACE = 1;  // paint over one surface colour

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;

// Device capabilities.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
