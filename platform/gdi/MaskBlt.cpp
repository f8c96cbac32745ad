// MaskBlt: the source drawn through a monochrome mask in one pass over the destination. Pictures
// with a transparent colour draw through here, so whole blocks of 16 pixels that the mask keeps
// or replaces entirely cost one test each; only the edges of the opaque parts are blended.
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/DC.h"
#include "platform/gdi/PixelRows.h"

namespace gdi {
namespace {

#if defined(__x86_64__)
// The same with 32 pixels a step, for processors that have AVX2.
__attribute__((target("avx2"))) int KeepOrReplaceWide(std::uint32_t* out, const std::uint32_t* source,
    const std::uint8_t* keep, int n)
{
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    for (; i + 32 <= n; i += 32) {
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + i));
        const unsigned replaced = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, zero)));
        if (replaced == 0)
            continue;
        if (replaced == 0xFFFFFFFFu) {
            std::memcpy(out + i, source + i, 32 * sizeof(std::uint32_t));
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            // Eight mask bytes widened to eight 32-bit lanes, all ones where replaced.
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + i + 8 * k));
            const __m256i lanes = _mm256_cmpeq_epi32(_mm256_cvtepu8_epi32(eight), zero);
            auto* o = reinterpret_cast<__m256i*>(out + i + 8 * k);
            const __m256i d = _mm256_loadu_si256(o);
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i + 8 * k));
            _mm256_storeu_si256(o, _mm256_blendv_epi8(d, s, lanes));
        }
    }
    return i;
}

bool HasWideVectors()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// out[i] = keep[i] ? out[i] : source[i]
void KeepOrReplace(std::uint32_t* out, const std::uint32_t* source, const std::uint8_t* keep, int n)
{
    int i = 0;
#if defined(__x86_64__)
    if (HasWideVectors())
        i = KeepOrReplaceWide(out, source, keep, n);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + i));
        const int kept = _mm_movemask_epi8(_mm_cmpeq_epi8(m, zero)) ^ 0xFFFF;  // bit set where keep
        if (kept == 0xFFFF)
            continue;
        if (kept == 0) {
            std::memcpy(out + i, source + i, 16 * sizeof(std::uint32_t));
            continue;
        }
        // Widen the 16 mask bytes to four groups of 32-bit lanes of all ones where kept.
        const __m128i keepBytes = _mm_cmpgt_epi8(m, zero);
        const __m128i lo16 = _mm_unpacklo_epi8(keepBytes, keepBytes);
        const __m128i hi16 = _mm_unpackhi_epi8(keepBytes, keepBytes);
        const __m128i lanes[4] = {_mm_unpacklo_epi16(lo16, lo16), _mm_unpackhi_epi16(lo16, lo16),
            _mm_unpacklo_epi16(hi16, hi16), _mm_unpackhi_epi16(hi16, hi16)};
        for (int k = 0; k < 4; ++k) {
            auto* o = reinterpret_cast<__m128i*>(out + i + 4 * k);
            const __m128i d = _mm_loadu_si128(o);
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 4 * k));
            _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(lanes[k], d), _mm_andnot_si128(lanes[k], s)));
        }
    }
#endif
    for (; i < n; ++i)
        if (!keep[i])
            out[i] = source[i];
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

} // namespace
} // namespace gdi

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
    auto clipAxis = [](int& dPos, int& sPos, int& mPos, int& length, int dLimit, int sLimit, int mLimit) {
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
    const auto lut = s.format == BitmapFormat::Dib8 ? ColorLookup(s) : std::array<std::uint32_t, 256>{};
    std::vector<std::uint32_t> converted(s.format == BitmapFormat::Rgb32 ? 0 : width);
    std::vector<std::uint8_t> inverted(sourceWhereOne ? width : 0);
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* source;
        if (s.format == BitmapFormat::Rgb32) {
            source = RgbRow(s, xSrc, ySrc + row);
        } else {
            ConvertRowToRgb(s, xSrc, ySrc + row, width, ToPixel(m_hDC->textColor), ToPixel(m_hDC->bkColor),
                lut.data(), converted.data());
            source = converted.data();
        }
        const std::uint8_t* keep = MonoRow(*mask, xMask, yMask + row);
        if (sourceWhereOne) {
            for (int i = 0; i < width; ++i)
                inverted[i] = keep[i] ^ 1;
            keep = inverted.data();
        }
        KeepOrReplace(RgbRow(d, x, y + row), source, keep, width);
    }
    NotifyChanged(m_hDC);
    return TRUE;
}
