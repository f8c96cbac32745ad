#pragma once
// Row-level pixel work shared by the block transfers: the raster operations and the conversions
// between the three bitmap formats. Private to platform/gdi.
#include <array>
#include <cstdint>

#include "platform/gdi/GdiInternal.h"

namespace gdi {

enum class RasterOp : std::uint8_t { Copy, And, Or };

inline bool ToRasterOp(DWORD rop, RasterOp* op)
{
    switch (rop) {
    case SRCCOPY: *op = RasterOp::Copy; return true;
    case SRCAND: *op = RasterOp::And; return true;
    case SRCPAINT: *op = RasterOp::Or; return true;
    default: return false;
    }
}

template <RasterOp op, class T>
inline T Combine(T destination, T source)
{
    if constexpr (op == RasterOp::Copy)
        return source;
    else if constexpr (op == RasterOp::And)
        return destination & source;
    else
        return destination | source;
}

// The colour of each index of a section, as 32-bit pixels.
inline std::array<std::uint32_t, 256> ColorLookup(const HBITMAP__& section)
{
    std::array<std::uint32_t, 256> lut{};
    for (int i = 0; i < 256; ++i)
        lut[i] = QuadToPixel(section.colors[i]);
    return lut;
}

// A row of pixel storage in its own format, at column x of row y (counted from the top).
inline const std::uint32_t* RgbRow(const HBITMAP__& b, int x, int y)
{
    return b.rgb.data() + static_cast<std::size_t>(y) * b.width + x;
}
inline std::uint32_t* RgbRow(HBITMAP__& b, int x, int y)
{
    return b.rgb.data() + static_cast<std::size_t>(y) * b.width + x;
}
inline const std::uint8_t* MonoRow(const HBITMAP__& b, int x, int y)
{
    return b.bytes.data() + static_cast<std::size_t>(y) * b.width + x;
}
inline std::uint8_t* MonoRow(HBITMAP__& b, int x, int y)
{
    return b.bytes.data() + static_cast<std::size_t>(y) * b.width + x;
}
inline const std::uint8_t* DibRow(const HBITMAP__& b, int x, int y)
{
    return b.bytes.data() + static_cast<std::size_t>(b.height - 1 - y) * b.dibStride + x;
}

// Converts n pixels of source row y from column x into 32-bit pixels, by the rules of a transfer
// onto a colour bitmap: monochrome 0 takes textColor, 1 bkColor; a section reads its table.
void ConvertRowToRgb(const HBITMAP__& source, int x, int y, int n, std::uint32_t textPixel,
                     std::uint32_t bkPixel, const std::uint32_t* lut, std::uint32_t* out);

// Converts n pixels into monochrome bits: 1 exactly where the colour equals keyPixel.
void ConvertRowToMono(const HBITMAP__& source, int x, int y, int n, std::uint32_t keyPixel,
                      const std::uint32_t* lut, std::uint8_t* out);

template <RasterOp op, class T>
inline void CombineRow(T* destination, const T* source, int n)
{
    for (int i = 0; i < n; ++i)
        destination[i] = Combine<op>(destination[i], source[i]);
}

template <class T>
inline void CombineRow(RasterOp op, T* destination, const T* source, int n)
{
    switch (op) {
    case RasterOp::Copy: CombineRow<RasterOp::Copy>(destination, source, n); break;
    case RasterOp::And: CombineRow<RasterOp::And>(destination, source, n); break;
    case RasterOp::Or: CombineRow<RasterOp::Or>(destination, source, n); break;
    }
}

}  // namespace gdi
