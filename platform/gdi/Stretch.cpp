// StretchBlt: nearest-pixel stretching in the default modes and area averaging in HALFTONE.
// The halftone stretch is separable: each target row first blends the source rows it covers
// (weights in 1/4096 of the target pixel's area, kept at 8.8 fixed point), then each target pixel
// blends the columns it covers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/PixelRows.h"

namespace gdi {
namespace {

constexpr int kWeightBits = 12;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;

// The source pixels that target pixel i of n covers when length source pixels stretch onto n,
// with the share of its area each one takes.
struct Taps {
    std::vector<int> first;   // per target: index of its first source pixel (clamped into range)
    std::vector<int> count;   // per target: number of source pixels
    std::vector<int> offset;  // per target: where its weights start
    std::vector<std::uint16_t> weights;
    std::vector<int> index;   // per weight: the source pixel, clamped into [lo, hi]
};

Taps AreaTaps(int targetFrom, int targetTo, int n, int srcStart, int length, int lo, int hi)
{
    Taps t;
    const int targets = targetTo - targetFrom;
    t.first.resize(targets);
    t.count.resize(targets);
    t.offset.resize(targets);
    // In units of 1/n source pixel, target i spans [i * length, (i + 1) * length) and source
    // pixel k spans [k * n, (k + 1) * n).
    for (int i = targetFrom; i < targetTo; ++i) {
        const long long begin = static_cast<long long>(i) * length;
        const long long end = begin + length;
        const int k0 = static_cast<int>(begin / n);
        const int k1 = static_cast<int>((end - 1) / n);
        const int slot = i - targetFrom;
        t.offset[slot] = static_cast<int>(t.weights.size());
        t.count[slot] = k1 - k0 + 1;
        std::uint32_t given = 0;
        int largest = 0;
        std::uint32_t largestWeight = 0;
        for (int k = k0; k <= k1; ++k) {
            const long long overlap =
                std::min(end, static_cast<long long>(k + 1) * n) - std::max(begin, static_cast<long long>(k) * n);
            const auto w = static_cast<std::uint32_t>((overlap * kWeightOne) / length);
            if (w > largestWeight) {
                largestWeight = w;
                largest = static_cast<int>(t.weights.size());
            }
            given += w;
            t.weights.push_back(static_cast<std::uint16_t>(w));
            t.index.push_back(std::clamp(srcStart + k, lo, hi));
        }
        // Rounding leftovers go to the biggest share, so every target's weights sum to one.
        t.weights[largest] = static_cast<std::uint16_t>(t.weights[largest] + (kWeightOne - given));
        t.first[slot] = t.index[t.offset[slot]];
    }
    return t;
}

struct Rect {
    int x, y, width, height;
};

// The part of the target rectangle inside the destination bitmap.
bool ClipTarget(const Rect& target, const HBITMAP__& d, int* x0, int* x1, int* y0, int* y1)
{
    *x0 = std::max(target.x, 0);
    *y0 = std::max(target.y, 0);
    *x1 = std::min(target.x + target.width, d.width);
    *y1 = std::min(target.y + target.height, d.height);
    return *x0 < *x1 && *y0 < *y1;
}

void HalftoneOntoRgb(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const Rect& target,
    const Rect& source, HDC dstDC)
{
    int x0, x1, y0, y1;
    if (!ClipTarget(target, d, &x0, &x1, &y0, &y1))
        return;
    const Taps columns = AreaTaps(x0 - target.x, x1 - target.x, target.width, source.x, source.width, 0, s.width - 1);
    const Taps rows = AreaTaps(y0 - target.y, y1 - target.y, target.height, source.y, source.height, 0, s.height - 1);
    const int spanFrom = *std::min_element(columns.index.begin(), columns.index.end());
    const int spanTo = *std::max_element(columns.index.begin(), columns.index.end()) + 1;
    const int span = spanTo - spanFrom;
    const int channels = span * 4;

    const auto lut = s.format == BitmapFormat::Dib8 ? ColorLookup(s) : std::array<std::uint32_t, 256>{};
    std::vector<std::uint32_t> converted(s.format == BitmapFormat::Rgb32 ? 0 : span);
    std::vector<std::uint32_t> accumulated(channels);
    std::vector<std::uint16_t> blendedRow(channels);
    std::vector<std::uint32_t> out(x1 - x0);
    auto sourceBytes = [&](int row) -> const std::uint8_t* {
        if (s.format == BitmapFormat::Rgb32)
            return reinterpret_cast<const std::uint8_t*>(RgbRow(s, spanFrom, row));
        ConvertRowToRgb(s, spanFrom, row, span, ToPixel(dstDC->textColor), ToPixel(dstDC->bkColor),
            lut.data(), converted.data());
        return reinterpret_cast<const std::uint8_t*>(converted.data());
    };

    for (int ty = y0; ty < y1; ++ty) {
        const int slot = ty - y0;
        const int base = rows.offset[slot];
        std::fill(accumulated.begin(), accumulated.end(), 0u);
        for (int k = 0; k < rows.count[slot]; ++k) {
            const std::uint8_t* bytes = sourceBytes(rows.index[base + k]);
            const std::uint32_t w = rows.weights[base + k];
            for (int c = 0; c < channels; ++c)
                accumulated[c] += w * bytes[c];
        }
        for (int c = 0; c < channels; ++c)
            blendedRow[c] = static_cast<std::uint16_t>((accumulated[c] + 8) >> 4);

        for (int tx = x0; tx < x1; ++tx) {
            const int cslot = tx - x0;
            const int cbase = columns.offset[cslot];
            std::uint32_t b = 0, g = 0, r = 0;
            for (int k = 0; k < columns.count[cslot]; ++k) {
                const std::uint16_t* p = &blendedRow[(columns.index[cbase + k] - spanFrom) * 4];
                const std::uint32_t w = columns.weights[cbase + k];
                b += w * p[0];
                g += w * p[1];
                r += w * p[2];
            }
            constexpr std::uint32_t half = 1u << 19;
            out[cslot] = kOpaque | (((r + half) >> 20) << 16) | (((g + half) >> 20) << 8) | ((b + half) >> 20);
        }
        CombineRow(op, RgbRow(d, x0, ty), out.data(), x1 - x0);
    }
}

// Nearest pixel: target offset i takes source offset (i * length) / n.
template <class T>
void NearestOnto(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const Rect& target, const Rect& source,
    T* (*rowOf)(HBITMAP__&, int, int), void (*convertRow)(const HBITMAP__&, int, int, T*, void*), void* context)
{
    int x0, x1, y0, y1;
    if (!ClipTarget(target, d, &x0, &x1, &y0, &y1))
        return;
    std::vector<int> sourceColumn(x1 - x0);
    for (int tx = x0; tx < x1; ++tx)
        sourceColumn[tx - x0] = source.x +
            static_cast<int>((static_cast<long long>(tx - target.x) * source.width) / target.width);
    std::vector<T> converted(s.width);
    std::vector<T> picked(x1 - x0);
    int convertedRow = -1;
    for (int ty = y0; ty < y1; ++ty) {
        const int sy = source.y +
            static_cast<int>((static_cast<long long>(ty - target.y) * source.height) / target.height);
        if (sy < 0 || sy >= s.height)
            continue;
        if (sy != convertedRow) {
            convertRow(s, sy, s.width, converted.data(), context);
            convertedRow = sy;
        }
        T* out = rowOf(d, x0, ty);
        for (int tx = x0; tx < x1; ++tx) {
            const int sx = sourceColumn[tx - x0];
            T value = (sx >= 0 && sx < s.width) ? converted[sx] : T{};
            // Pixels whose source lies outside the source bitmap are left alone.
            if (sx >= 0 && sx < s.width)
                out[tx - x0] = op == RasterOp::Copy ? value
                             : op == RasterOp::And  ? static_cast<T>(out[tx - x0] & value)
                                                    : static_cast<T>(out[tx - x0] | value);
        }
    }
}

struct RgbContext {
    std::uint32_t textPixel, bkPixel;
    std::array<std::uint32_t, 256> lut;
};
struct MonoContext {
    std::uint32_t keyPixel;
    std::array<std::uint32_t, 256> lut;
};

} // namespace
} // namespace gdi

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc,
    int srcWidth, int srcHeight, DWORD rop)
{
    using namespace gdi;
    RasterOp op;
    if (!m_hDC || !pSrcDC || !pSrcDC->m_hDC || !ToRasterOp(rop, &op))
        return FALSE;
    if (width == srcWidth && height == srcHeight)
        return BitBlt(x, y, width, height, pSrcDC, xSrc, ySrc, rop);
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;  // mirrored transfers are not needed by the program
    HBITMAP__& d = *m_hDC->bitmap;
    const HBITMAP__* s = pSrcDC->m_hDC->bitmap;
    if (d.format == BitmapFormat::Dib8)
        return FALSE;
    std::unique_ptr<HBITMAP__> snapshot;
    if (s == &d) {
        snapshot = std::make_unique<HBITMAP__>(d);
        s = snapshot.get();
    }
    const Rect target{x, y, width, height};
    const Rect source{xSrc, ySrc, srcWidth, srcHeight};
    const auto lut = s->format == BitmapFormat::Dib8 ? ColorLookup(*s) : std::array<std::uint32_t, 256>{};
    if (d.format == BitmapFormat::Rgb32 && m_hDC->stretchMode == HALFTONE) {
        HalftoneOntoRgb(op, d, *s, target, source, m_hDC);
    } else if (d.format == BitmapFormat::Rgb32) {
        RgbContext context{ToPixel(m_hDC->textColor), ToPixel(m_hDC->bkColor), lut};
        NearestOnto<std::uint32_t>(op, d, *s, target, source,
            [](HBITMAP__& b, int cx, int cy) { return RgbRow(b, cx, cy); },
            [](const HBITMAP__& b, int row, int n, std::uint32_t* out, void* c) {
                auto* rc = static_cast<RgbContext*>(c);
                ConvertRowToRgb(b, 0, row, n, rc->textPixel, rc->bkPixel, rc->lut.data(), out);
            },
            &context);
    } else {
        MonoContext context{ToPixel(pSrcDC->m_hDC->bkColor), lut};
        NearestOnto<std::uint8_t>(op, d, *s, target, source,
            [](HBITMAP__& b, int cx, int cy) { return MonoRow(b, cx, cy); },
            [](const HBITMAP__& b, int row, int n, std::uint8_t* out, void* c) {
                auto* mc = static_cast<MonoContext*>(c);
                ConvertRowToMono(b, 0, row, n, mc->keyPixel, mc->lut.data(), out);
            },
            &context);
    }
    NotifyChanged(m_hDC);
    return TRUE;
}
