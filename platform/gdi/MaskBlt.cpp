// MaskBlt: the source drawn through a monochrome mask in one pass over the destination. A mask
// is usually drawn through many times between writes, so it keeps, with its pixels, the runs of
// each row it lets through: a draw then copies those runs and never looks at the masked-out part
// of the source at all.
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/CpuFeatures.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PixelRows.h"

namespace gdi {
namespace {

// The runs of 0 bits of every row of a mask, made once and kept until the mask is written.
const HBITMAP__& ZeroRuns(HBITMAP__& mask)
{
    if (mask.runsVersion == mask.version)
        return mask;
    mask.runStarts.assign(1, 0);
    mask.runs.clear();
    for (int y = 0; y < mask.height; ++y) {
        const std::uint8_t* row = MonoRow(mask, 0, y);
        const std::uint8_t* end = row + mask.width;
        for (const std::uint8_t* p = row; p < end;) {
            const auto* zero = static_cast<const std::uint8_t*>(std::memchr(p, 0, end - p));
            if (!zero)
                break;
            const auto* one = static_cast<const std::uint8_t*>(std::memchr(zero, 1, end - zero));
            const std::uint8_t* runEnd = one ? one : end;
            mask.runs.push_back(static_cast<int>(zero - row));
            mask.runs.push_back(static_cast<int>(runEnd - row));
            p = runEnd;
        }
        mask.runStarts.push_back(static_cast<int>(mask.runs.size()));
    }
    mask.runsVersion = mask.version;
    return mask;
}

// Calls copy(begin, end) for each span of target offsets [begin, end) within [0, n) where the
// mask row has a 0 bit (whereZero) or a 1 bit; mask column xMask meets offset 0.
template <class Copy>
void ForEachMaskedSpan(const HBITMAP__& mask, int maskRow, int xMask, int n, bool whereZero,
                       const Copy& copy)
{
    auto clipped = [&](int begin, int end) {
        begin = std::max(begin, xMask);
        end = std::min(end, xMask + n);
        if (begin < end)
            copy(begin - xMask, end - xMask);
    };
    const int* run = mask.runs.data() + mask.runStarts[maskRow];
    const int* last = mask.runs.data() + mask.runStarts[maskRow + 1];
    int gap = 0;  // where the current run of 1 bits began
    for (; run < last; run += 2) {
        if (whereZero)
            clipped(run[0], run[1]);
        else
            clipped(gap, run[0]);
        gap = run[1];
    }
    if (!whereZero)
        clipped(gap, mask.width);
}

// The colours of n section indices, one table look-up each.
void LookUpColors(const std::uint8_t* indices, const std::uint32_t* lut, std::uint32_t* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = lut[indices[i]];
}

#if defined(__x86_64__)
// The same look-up eight pixels a step: eight indices widened to lanes fetch their eight table
// entries in one gather, and the last few pixels of a run take the plain look-up.
__attribute__((target("avx2"))) void
LookUpColorsAvx2(const std::uint8_t* indices, const std::uint32_t* lut, std::uint32_t* out, int n)
{
    const int* table = reinterpret_cast<const int*>(lut);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
        const __m256i low = _mm256_cvtepu8_epi32(sixteen);
        const __m256i high = _mm256_cvtepu8_epi32(_mm_unpackhi_epi64(sixteen, sixteen));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_i32gather_epi32(table, low, 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8),
                            _mm256_i32gather_epi32(table, high, 4));
    }
    for (; i + 8 <= n; i += 8) {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(indices + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(eight), 4));
    }
    LookUpColors(indices + i, lut, out + i, n - i);
}
#endif

using LookUp = void (*)(const std::uint8_t*, const std::uint32_t*, std::uint32_t*, int);

LookUp ChooseLookUp()
{
#if defined(__x86_64__)
    if (HasAvx2())
        return LookUpColorsAvx2;
#endif
    return LookUpColors;
}

// Which of SRCCOPY and DSTCOPY applies where the mask is 1 and where it is 0.
bool ReadMaskOperations(DWORD rop, bool* sourceWhereOne, bool* sourceWhereZero)
{
    const DWORD fore = rop & 0x00FFFFFFu;
    const DWORD back = (rop >> 8) & 0x00FF0000u;
    auto isSource = [](DWORD op, bool* out) {
        if (op == SRCCOPY || op == (SRCCOPY & 0x00FF0000u))
            return *out = true, true;
        if (op == DSTCOPY || op == (DSTCOPY & 0x00FF0000u))
            return *out = false, true;
        return false;
    };
    return isSource(fore, sourceWhereOne) && isSource(back, sourceWhereZero);
}

}  // namespace
}  // namespace gdi

BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc,
                  CBitmap& maskBitmap, int xMask, int yMask, DWORD rop)
{
    using namespace gdi;
    bool sourceWhereOne = false, sourceWhereZero = false;
    auto* mask = static_cast<HBITMAP>(maskBitmap.m_hObject);
    if (!m_hDC || !pSrcDC || !pSrcDC->m_hDC || !mask || mask->format != BitmapFormat::Mono ||
        !ReadMaskOperations(rop, &sourceWhereOne, &sourceWhereZero))
        return FALSE;
    HBITMAP__& d = *m_hDC->bitmap;
    const HBITMAP__& s = *pSrcDC->m_hDC->bitmap;
    if (d.format != BitmapFormat::Rgb32 || &s == &d)
        return FALSE;
    // Clip against all three bitmaps by shifting the three origins together.
    auto clipAxis = [](int& dPos, int& sPos, int& mPos, int& length, int dLimit, int sLimit,
                       int mLimit) {
        const int shift = std::max({0, -dPos, -sPos, -mPos});
        dPos += shift, sPos += shift, mPos += shift, length -= shift;
        length = std::min({length, dLimit - dPos, sLimit - sPos, mLimit - mPos});
        return length > 0;
    };
    if (!clipAxis(x, xSrc, xMask, width, d.width, s.width, mask->width) ||
        !clipAxis(y, ySrc, yMask, height, d.height, s.height, mask->height))
        return TRUE;
    if (sourceWhereOne == sourceWhereZero) {
        if (sourceWhereOne)
            return BitBlt(x, y, width, height, pSrcDC, xSrc, ySrc, SRCCOPY);
        return TRUE;
    }
    DefinePixels(*pSrcDC->m_hDC->bitmap);
    DefinePixels(d);
    const auto lut =
        s.format == BitmapFormat::Dib8 ? ColorLookup(s) : std::array<std::uint32_t, 256>{};
    std::vector<std::uint32_t> converted(s.format == BitmapFormat::Mono ? width : 0);
    const HBITMAP__& runs = ZeroRuns(*mask);
    const LookUp lookUp = ChooseLookUp();
    for (int row = 0; row < height; ++row) {
        std::uint32_t* out = RgbRow(d, x, y + row);
        if (s.format == BitmapFormat::Dib8) {
            // Only the pixels that land are looked up in the colour table.
            const std::uint8_t* indices = DibRow(s, xSrc, ySrc + row);
            ForEachMaskedSpan(runs, yMask + row, xMask, width, sourceWhereZero,
                              [&](int begin, int end) {
                                  lookUp(indices + begin, lut.data(), out + begin, end - begin);
                              });
            continue;
        }
        const std::uint32_t* source = converted.data();
        if (s.format == BitmapFormat::Rgb32)
            source = RgbRow(s, xSrc, ySrc + row);
        else
            ConvertRowToRgb(s, xSrc, ySrc + row, width, ToPixel(m_hDC->textColor),
                            ToPixel(m_hDC->bkColor), lut.data(), converted.data());
        ForEachMaskedSpan(
            runs, yMask + row, xMask, width, sourceWhereZero, [&](int begin, int end) {
                std::memcpy(out + begin, source + begin, (end - begin) * sizeof(std::uint32_t));
            });
    }
    NotifyChanged(m_hDC, AreaBounds(x, y, width, height));
    return TRUE;
}
