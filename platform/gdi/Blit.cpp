// BitBlt: unscaled block transfers between the three bitmap formats, clipped to both bitmaps.
// A masked draw made of transfers (AND with the mask, OR with the image, ...) crosses here
// several times, so each pairing of formats and operations has its own loop that the compiler
// can vectorise.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/DC.h"
#include "platform/gdi/ParallelRows.h"
#include "platform/gdi/PixelRows.h"

namespace gdi {

void ConvertRowToRgb(const HBITMAP__& source, int x, int y, int n, std::uint32_t textPixel,
                     std::uint32_t bkPixel, const std::uint32_t* lut, std::uint32_t* out)
{
    switch (source.format) {
    case BitmapFormat::Rgb32:
        std::memcpy(out, RgbRow(source, x, y), n * sizeof(std::uint32_t));
        break;
    case BitmapFormat::Mono: {
        const std::uint8_t* bits = MonoRow(source, x, y);
        const std::uint32_t flip = textPixel ^ bkPixel;
        for (int i = 0; i < n; ++i)
            out[i] = textPixel ^ (flip & (0u - bits[i]));
        break;
    }
    case BitmapFormat::Dib8: {
        const std::uint8_t* indices = DibRow(source, x, y);
        for (int i = 0; i < n; ++i)
            out[i] = lut[indices[i]];
        break;
    }
    }
}

void ConvertRowToMono(const HBITMAP__& source, int x, int y, int n, std::uint32_t keyPixel,
                      const std::uint32_t* lut, std::uint8_t* out)
{
    switch (source.format) {
    case BitmapFormat::Rgb32: {
        const std::uint32_t* pixels = RgbRow(source, x, y);
        for (int i = 0; i < n; ++i)
            out[i] = pixels[i] == keyPixel ? 1 : 0;
        break;
    }
    case BitmapFormat::Mono: std::memcpy(out, MonoRow(source, x, y), n); break;
    case BitmapFormat::Dib8: {
        const std::uint8_t* indices = DibRow(source, x, y);
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(lut[indices[i]] == keyPixel);
        break;
    }
    }
}

namespace {

struct BlitArea {
    int x, y, width, height, xSrc, ySrc;
};

// Shrinks the area to the part that lies inside both bitmaps; false when nothing is left.
bool ClipToBoth(BlitArea& a, const HBITMAP__& destination, const HBITMAP__& source)
{
    auto clipAxis = [](int& d, int& s, int& length, int dLimit, int sLimit) {
        const int shift = std::max({0, -d, -s});
        d += shift;
        s += shift;
        length -= shift;
        length = std::min({length, dLimit - d, sLimit - s});
        return length > 0;
    };
    return clipAxis(a.x, a.xSrc, a.width, destination.width, source.width) &&
           clipAxis(a.y, a.ySrc, a.height, destination.height, source.height);
}

template <RasterOp op>
void MonoOntoRgb(HBITMAP__& d, const HBITMAP__& s, const BlitArea& a, std::uint32_t textPixel,
                 std::uint32_t bkPixel)
{
    const std::uint32_t flip = textPixel ^ bkPixel;
    for (int row = 0; row < a.height; ++row) {
        std::uint32_t* out = RgbRow(d, a.x, a.y + row);
        const std::uint8_t* bits = MonoRow(s, a.xSrc, a.ySrc + row);
        for (int i = 0; i < a.width; ++i)
            out[i] = Combine<op>(out[i], textPixel ^ (flip & (0u - bits[i])));
    }
}

// A section copied into colour (a drawing at its load) stays on the calling thread: what it
// writes is then in that thread's cache for the fills that follow, where the helpers' share of it
// would lie in theirs.
template <RasterOp op>
void DibOntoRgb(HBITMAP__& d, const HBITMAP__& s, const BlitArea& a)
{
    const auto lut = ColorLookup(s);
    for (int row = 0; row < a.height; ++row) {
        std::uint32_t* out = RgbRow(d, a.x, a.y + row);
        const std::uint8_t* indices = DibRow(s, a.xSrc, a.ySrc + row);
        for (int i = 0; i < a.width; ++i)
            out[i] = Combine<op>(out[i], lut[indices[i]]);
    }
}

// Rows [from, to) of the area copied.
void CopyRgbRows(HBITMAP__& d, const HBITMAP__& s, const BlitArea& a, int from, int to)
{
    // Whole rows of bitmaps of one width follow each other: one copy moves the whole block.
    if (a.width == d.width && a.width == s.width && a.x == 0 && a.xSrc == 0) {
        std::memcpy(RgbRow(d, 0, a.y + from), RgbRow(s, 0, a.ySrc + from),
                    static_cast<std::size_t>(a.width) * (to - from) * sizeof(std::uint32_t));
        return;
    }
    for (int row = from; row < to; ++row)
        std::memcpy(RgbRow(d, a.x, a.y + row), RgbRow(s, a.xSrc, a.ySrc + row),
                    a.width * sizeof(std::uint32_t));
}

// A copy of the size of a frame is shared with the helper threads: one thread alone does not
// move that many pixels through memory as fast as a few together. A bitmap copied onto itself
// stays on one thread, whose rows go in the order the copy has always had.
constexpr long long kCopyPixelsPerThread = 1 << 18;
constexpr int kCopyThreads = 4;

template <RasterOp op>
void RgbOntoRgb(HBITMAP__& d, const HBITMAP__& s, const BlitArea& a)
{
    if constexpr (op == RasterOp::Copy) {
        if (&d == &s) {
            CopyRgbRows(d, s, a, 0, a.height);
            return;
        }
        ParallelRows(0, a.height, a.width, kCopyPixelsPerThread, kCopyThreads,
                     [&d, &s, &a](int from, int to) { CopyRgbRows(d, s, a, from, to); });
        return;
    }
    for (int row = 0; row < a.height; ++row)
        CombineRow<op>(RgbRow(d, a.x, a.y + row), RgbRow(s, a.xSrc, a.ySrc + row), a.width);
}

template <RasterOp op>
void OntoRgb(HBITMAP__& d, const HBITMAP__& s, const BlitArea& a, HDC dstDC)
{
    switch (s.format) {
    case BitmapFormat::Rgb32: RgbOntoRgb<op>(d, s, a); break;
    case BitmapFormat::Mono:
        MonoOntoRgb<op>(d, s, a, ToPixel(dstDC->textColor), ToPixel(dstDC->bkColor));
        break;
    case BitmapFormat::Dib8: DibOntoRgb<op>(d, s, a); break;
    }
}

// A section converts to monochrome by its indices: which of them have the key colour is found
// once per transfer. A section usually has a single such index, and a row is then one byte
// comparison per pixel, which the compiler vectorises.
void SectionOntoMono(std::uint8_t* out, const std::uint8_t* indices, int n,
                     const std::array<std::uint8_t, 256>& isKey, int onlyKey)
{
    if (onlyKey >= 0) {
        const auto key = static_cast<std::uint8_t>(onlyKey);
        for (int i = 0; i < n; ++i)
            out[i] = indices[i] == key;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = isKey[indices[i]];
}

void OntoMono(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const BlitArea& a, HDC srcDC)
{
    const std::uint32_t keyPixel = ToPixel(srcDC->bkColor);
    const auto lut =
        s.format == BitmapFormat::Dib8 ? ColorLookup(s) : std::array<std::uint32_t, 256>{};
    std::array<std::uint8_t, 256> isKey{};
    int keyCount = 0, onlyKey = -1;
    for (int i = 0; i < 256; ++i)
        if ((isKey[i] = lut[i] == keyPixel))
            ++keyCount, onlyKey = i;
    if (keyCount != 1)
        onlyKey = -1;
    std::unique_ptr<std::uint8_t[]> row(new std::uint8_t[a.width]);
    for (int r = 0; r < a.height; ++r) {
        std::uint8_t* target = MonoRow(d, a.x, a.y + r);
        // A copy converts straight into the destination.
        std::uint8_t* converted = op == RasterOp::Copy ? target : row.get();
        if (s.format == BitmapFormat::Dib8)
            SectionOntoMono(converted, DibRow(s, a.xSrc, a.ySrc + r), a.width, isKey, onlyKey);
        else
            ConvertRowToMono(s, a.xSrc, a.ySrc + r, a.width, keyPixel, lut.data(), converted);
        if (op != RasterOp::Copy)
            CombineRow(op, target, converted, a.width);
    }
}

}  // namespace
}  // namespace gdi

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop)
{
    using namespace gdi;
    RasterOp op;
    if (!m_hDC || !pSrcDC || !pSrcDC->m_hDC || !ToRasterOp(rop, &op))
        return FALSE;
    HBITMAP__& d = *m_hDC->bitmap;
    const HBITMAP__* s = pSrcDC->m_hDC->bitmap;
    if (d.format == BitmapFormat::Dib8)
        return FALSE;  // sections are written through their pixel pointer
    BlitArea area{x, y, width, height, xSrc, ySrc};
    if (!ClipToBoth(area, d, *s))
        return TRUE;
    DefinePixels(*pSrcDC->m_hDC->bitmap);
    PrepareToWrite(d, op == RasterOp::Copy && CoversBitmap(d, area.x, area.y, area.x + area.width,
                                                           area.y + area.height));
    // A transfer within one bitmap reads from a snapshot, so overlapping areas come out whole.
    std::unique_ptr<HBITMAP__> snapshot;
    if (s == &d) {
        snapshot = std::make_unique<HBITMAP__>(d);
        s = snapshot.get();
    }
    if (d.format == BitmapFormat::Mono) {
        OntoMono(op, d, *s, area, pSrcDC->m_hDC);
    } else {
        switch (op) {
        case RasterOp::Copy: OntoRgb<RasterOp::Copy>(d, *s, area, m_hDC); break;
        case RasterOp::And: OntoRgb<RasterOp::And>(d, *s, area, m_hDC); break;
        case RasterOp::Or: OntoRgb<RasterOp::Or>(d, *s, area, m_hDC); break;
        }
    }
    NotifyChanged(m_hDC, AreaBounds(area.x, area.y, area.width, area.height));
    return TRUE;
}
