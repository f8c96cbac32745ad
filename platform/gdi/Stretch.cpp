// StretchBlt: area averaging in HALFTONE here, nearest-pixel stretching in the default modes in
// NearestStretch.cpp.
// The halftone stretch is separable: each target row first blends the source rows it covers,
// then each target pixel blends the columns it covers, each weighted by the share of the target
// pixel's area it takes.
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdi/CpuFeatures.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/NearestStretch.h"
#include "platform/gdi/ParallelRows.h"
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
    std::vector<int> index;  // per weight: the source pixel, clamped into [lo, hi]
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
            const long long overlap = std::min(end, static_cast<long long>(k + 1) * n) -
                                      std::max(begin, static_cast<long long>(k) * n);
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

using Rect = StretchRect;

// The part of the target rectangle inside the destination bitmap.
bool ClipTarget(const Rect& target, const HBITMAP__& d, int* x0, int* x1, int* y0, int* y1)
{
    *x0 = std::max(target.x, 0);
    *y0 = std::max(target.y, 0);
    *x1 = std::min(target.x + target.width, d.width);
    *y1 = std::min(target.y + target.height, d.height);
    return *x0 < *x1 && *y0 < *y1;
}

#if defined(__x86_64__)
// With AVX2 both blends take 32 bytes a step through multiply-and-add of byte pairs, weights in
// 1/128. Pixels are biased by -128 to fit the signed operand; sums come back unbiased.
__attribute__((target("avx2"))) void BlendRowsAvx2(const std::uint8_t* a, const std::uint8_t* b,
                                                   int wa256, std::uint8_t* out, int n)
{
    const int wa = (wa256 + 1) >> 1;
    const __m256i weights = _mm256_set1_epi16(static_cast<short>((128 - wa) << 8 | wa));
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i unbias = _mm256_set1_epi16(128 * 128 + 64);
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i x =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)), bias);
        const __m256i y =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)), bias);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_maddubs_epi16(weights, _mm256_unpacklo_epi8(x, y)), unbias), 7);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_maddubs_epi16(weights, _mm256_unpackhi_epi8(x, y)), unbias), 7);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    for (; i < n; ++i)
        out[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * (128 - wa) + 64) >> 7);
}

// Four target pixels a step; pairs[i] holds column i's two shares as bytes w, 128 - w, four times.
__attribute__((target("avx2"))) void BlendColumnsAvx2(const std::uint8_t* row, const int* first,
                                                      int spanFrom, const std::uint64_t* pairs,
                                                      std::uint32_t* out, int n)
{
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i unbias = _mm256_set1_epi16(128 * 128 + 64);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    // Per 8 bytes (two neighbouring source pixels): b0 b1 g0 g1 r0 r1 a0 a1.
    const __m256i interleave =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                         7, 8, 12, 9, 13, 10, 14, 11, 15);
    auto pair = [&](int i) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * (first[i] - spanFrom)));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i low = _mm_unpacklo_epi64(pair(i), pair(i + 1));
        const __m128i high = _mm_unpacklo_epi64(pair(i + 2), pair(i + 3));
        __m256i taps =
            _mm256_xor_si256(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), bias);
        taps = _mm256_shuffle_epi8(taps, interleave);
        const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + i));
        const __m256i sums =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weights, taps), unbias), 7);
        const __m256i packed = _mm256_packus_epi16(sums, sums);  // per lane: two pixels, twice
        const __m256i ordered = _mm256_permute4x64_epi64(packed, 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm256_castsi256_si128(_mm256_or_si256(ordered, opaque)));
    }
    for (; i < n; ++i) {
        const std::uint8_t* p = row + 4 * (first[i] - spanFrom);
        const int w = static_cast<int>(pairs[i] & 0xFF);
        std::uint32_t pixel = kOpaque;
        for (int c = 0; c < 3; ++c)
            pixel |= static_cast<std::uint32_t>((p[c] * w + p[c + 4] * (128 - w) + 64) >> 7)
                     << (8 * c);
        out[i] = pixel;
    }
}
#endif

// Rows [from, to) of the clipped target run on one thread; they share nothing but what they read.
class Halftone {
public:
    Halftone(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const Rect& target, const Rect& source,
             HDC dstDC)
        : m_op(op), m_d(d), m_s(s)
    {
        ClipTarget(target, d, &m_x0, &m_x1, &m_y0, &m_y1);
        m_columns = AreaTaps(m_x0 - target.x, m_x1 - target.x, target.width, source.x, source.width,
                             0, s.width - 1);
        m_rows = AreaTaps(m_y0 - target.y, m_y1 - target.y, target.height, source.y, source.height,
                          0, s.height - 1);
        m_spanFrom = *std::min_element(m_columns.index.begin(), m_columns.index.end());
        m_span = *std::max_element(m_columns.index.begin(), m_columns.index.end()) + 1 - m_spanFrom;
        m_textPixel = ToPixel(dstDC->textColor);
        m_bkPixel = ToPixel(dstDC->bkColor);
        if (s.format == BitmapFormat::Dib8)
            m_lut = ColorLookup(s);
        m_twoTaps = AtMostTwoTaps(m_columns) && AtMostTwoTaps(m_rows);
        if (m_twoTaps) {
            m_columnFirst.resize(m_x1 - m_x0);
            m_columnWeight.resize(m_x1 - m_x0);
            m_columnLanes.resize(m_x1 - m_x0);
            for (int i = 0; i < m_x1 - m_x0; ++i) {
                FirstOfTwo(m_columns, i, &m_columnFirst[i], &m_columnWeight[i]);
                const auto w = static_cast<std::int16_t>(m_columnWeight[i]);
                const auto rest = static_cast<std::int16_t>(256 - w);
                m_columnLanes[i] = {w, w, w, w, rest, rest, rest, rest};
            }
#if defined(__x86_64__)
            if (HasAvx2()) {
                m_columnPairs.resize(m_x1 - m_x0);
                for (int i = 0; i < m_x1 - m_x0; ++i) {
                    const std::uint64_t w = (m_columnWeight[i] + 1u) >> 1;
                    const std::uint64_t pairOfShares = w | ((128 - w) << 8);
                    m_columnPairs[i] = pairOfShares * 0x0001000100010001ull;
                }
            }
#endif
            m_rowFirst.resize(m_y1 - m_y0);
            m_rowWeight.resize(m_y1 - m_y0);
            for (int i = 0; i < m_y1 - m_y0; ++i)
                FirstOfTwo(m_rows, i, &m_rowFirst[i], &m_rowWeight[i]);
        }
    }

    int FirstRow() const { return m_y0; }
    int EndRow() const { return m_y1; }

    void Rows(int from, int to) const
    {
        if (m_twoTaps)
            TwoTapRows(from, to);
        else
            AreaRows(from, to);
    }

private:
    static bool AtMostTwoTaps(const Taps& t)
    {
        return std::all_of(t.count.begin(), t.count.end(), [](int c) { return c <= 2; });
    }

    // The first source pixel of a target that covers one or two, and its share in 1/256.
    static void FirstOfTwo(const Taps& t, int slot, int* first, std::uint16_t* weight)
    {
        const int base = t.offset[slot];
        *first = t.index[base];
        const std::uint32_t w0 = t.count[slot] == 1 ? kWeightOne : t.weights[base];
        *weight = static_cast<std::uint16_t>((w0 * 256 + kWeightOne / 2) >> kWeightBits);
        if (t.count[slot] == 2 && t.index[base + 1] == t.index[base])
            *weight = 256;  // both taps clamped onto the same edge pixel
    }

    const std::uint8_t* SourceBytes(int row, std::vector<std::uint32_t>& converted) const
    {
        if (m_s.format == BitmapFormat::Rgb32)
            return reinterpret_cast<const std::uint8_t*>(RgbRow(m_s, m_spanFrom, row));
        ConvertRowToRgb(m_s, m_spanFrom, row, m_span, m_textPixel, m_bkPixel, m_lut.data(),
                        converted.data());
        return reinterpret_cast<const std::uint8_t*>(converted.data());
    }

    // Enlargements: every target pixel lies across at most two source pixels each way, so each
    // blend is two weights in 1/256 that sum to 256, which keeps flat colours exact. Source rows
    // are blended across first, each once (an enlargement has fewer source rows than target
    // rows), then each target row mixes two of those.
    void TwoTapRows(int from, int to) const
    {
        const int n = m_x1 - m_x0;
        // One pixel of padding, so the second tap of the last column can always be read.
        std::vector<std::uint32_t> padded(m_span + 1);
        std::vector<std::uint32_t> across[2] = {std::vector<std::uint32_t>(n),
                                                std::vector<std::uint32_t>(n)};
        int acrossRow[2] = {-1, -1};
        std::vector<std::uint32_t> out(m_op == RasterOp::Copy ? 0 : n);
        auto blendedAcross = [&](int row, int avoid) -> const std::uint32_t* {
            for (int k = 0; k < 2; ++k)
                if (acrossRow[k] == row)
                    return across[k].data();
            const int k = acrossRow[0] == avoid ? 1 : 0;
            const std::uint8_t* bytes8 = SourceBytes(row, padded);
            // The pixel after the span is read only with a share of 0, so any readable pixel
            // serves: a 32-bit source row is read in place unless it ends the bitmap's pixels.
            const bool inPlace = bytes8 != reinterpret_cast<const std::uint8_t*>(padded.data()) &&
                                 (m_spanFrom + m_span < m_s.width || row + 1 < m_s.height);
            if (!inPlace) {
                if (bytes8 != reinterpret_cast<const std::uint8_t*>(padded.data()))
                    std::memcpy(padded.data(), bytes8, m_span * sizeof(std::uint32_t));
                padded[m_span] = padded[m_span - 1];
                bytes8 = reinterpret_cast<const std::uint8_t*>(padded.data());
            }
#if defined(__x86_64__)
            if (!m_columnPairs.empty()) {
                BlendColumnsAvx2(bytes8, m_columnFirst.data(), m_spanFrom, m_columnPairs.data(),
                                 across[k].data(), n);
                acrossRow[k] = row;
                return across[k].data();
            }
#endif
            BlendColumns(bytes8, across[k].data());
            acrossRow[k] = row;
            return across[k].data();
        };
        for (int ty = from; ty < to; ++ty) {
            const int slot = ty - m_y0;
            const int first = m_rowFirst[slot];
            const int weight = m_rowWeight[slot];
            const std::uint32_t* a = blendedAcross(first, -1);
            const std::uint32_t* b =
                weight == 256 ? a : blendedAcross(std::min(first + 1, m_s.height - 1), first);
            std::uint32_t* target = RgbRow(m_d, m_x0, ty);
            std::uint32_t* blended = m_op == RasterOp::Copy ? target : out.data();
            const auto* a8 = reinterpret_cast<const std::uint8_t*>(a);
            const auto* b8 = reinterpret_cast<const std::uint8_t*>(b);
            auto* blended8 = reinterpret_cast<std::uint8_t*>(blended);
#if defined(__x86_64__)
            if (!m_columnPairs.empty())
                BlendRowsAvx2(a8, b8, weight, blended8, 4 * n);
            else
#endif
                BlendRows(a8, b8, weight, blended8, 4 * n);
            if (m_op != RasterOp::Copy)
                CombineRow(m_op, target, out.data(), n);
        }
    }

    static void BlendRows(const std::uint8_t* a, const std::uint8_t* b, int wa, std::uint8_t* out,
                          int n)
    {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i va = _mm_set1_epi16(static_cast<short>(wa));
        const __m128i vb = _mm_set1_epi16(static_cast<short>(256 - wa));
        const __m128i half = _mm_set1_epi16(128);
        for (; i + 16 <= n; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            auto blend = [&](__m128i p, __m128i q) {
                const __m128i sum = _mm_add_epi16(
                    _mm_add_epi16(_mm_mullo_epi16(p, va), _mm_mullo_epi16(q, vb)), half);
                return _mm_srli_epi16(sum, 8);
            };
            const __m128i lo = blend(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < n; ++i)
            out[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * (256 - wa) + 128) >> 8);
    }

    void BlendColumns(const std::uint8_t* row, std::uint32_t* out) const
    {
        const int n = m_x1 - m_x0;
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(128);
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
        for (; i + 2 <= n; i += 2) {
            // Two target pixels at once: each reads its two neighbouring source pixels.
            const std::uint8_t* p0 = row + 4 * (m_columnFirst[i] - m_spanFrom);
            const std::uint8_t* p1 = row + 4 * (m_columnFirst[i + 1] - m_spanFrom);
            const __m128i pair0 =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)), zero);
            const __m128i pair1 =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)), zero);
            const __m128i m0 = _mm_mullo_epi16(
                pair0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_columnLanes[i].data())));
            const __m128i m1 = _mm_mullo_epi16(
                pair1,
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_columnLanes[i + 1].data())));
            // Low half of each: first tap; high half: second tap.
            const __m128i firsts = _mm_unpacklo_epi64(m0, m1);
            const __m128i seconds = _mm_unpackhi_epi64(m0, m1);
            const __m128i sum =
                _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(firsts, seconds), half), 8);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(_mm_packus_epi16(sum, zero), opaque));
        }
#endif
        for (; i < n; ++i) {
            const std::uint8_t* p = row + 4 * (m_columnFirst[i] - m_spanFrom);
            const int w = m_columnWeight[i];
            std::uint32_t pixel = kOpaque;
            for (int c = 0; c < 3; ++c)
                pixel |= static_cast<std::uint32_t>((p[c] * w + p[c + 4] * (256 - w) + 128) >> 8)
                         << (8 * c);
            out[i] = pixel;
        }
    }

    // Reductions: any number of source pixels under each target, weights in 1/4096, rows
    // blended first at 8.8 fixed point.
    void AreaRows(int from, int to) const
    {
        const int channels = m_span * 4;
        std::vector<std::uint32_t> converted(m_span);
        std::vector<std::uint32_t> accumulated(channels);
        std::vector<std::uint16_t> blendedRow(channels);
        std::vector<std::uint32_t> out(m_x1 - m_x0);
        for (int ty = from; ty < to; ++ty) {
            const int slot = ty - m_y0;
            const int base = m_rows.offset[slot];
            std::fill(accumulated.begin(), accumulated.end(), 0u);
            for (int k = 0; k < m_rows.count[slot]; ++k) {
                const std::uint8_t* bytes = SourceBytes(m_rows.index[base + k], converted);
                const std::uint32_t w = m_rows.weights[base + k];
                for (int c = 0; c < channels; ++c)
                    accumulated[c] += w * bytes[c];
            }
            for (int c = 0; c < channels; ++c)
                blendedRow[c] = static_cast<std::uint16_t>((accumulated[c] + 8) >> 4);
            for (int tx = m_x0; tx < m_x1; ++tx) {
                const int cslot = tx - m_x0;
                const int cbase = m_columns.offset[cslot];
                std::uint32_t b = 0, g = 0, r = 0;
                for (int k = 0; k < m_columns.count[cslot]; ++k) {
                    const std::uint16_t* p =
                        &blendedRow[(m_columns.index[cbase + k] - m_spanFrom) * 4];
                    const std::uint32_t w = m_columns.weights[cbase + k];
                    b += w * p[0];
                    g += w * p[1];
                    r += w * p[2];
                }
                constexpr std::uint32_t half = 1u << 19;
                out[cslot] = kOpaque | (((r + half) >> 20) << 16) | (((g + half) >> 20) << 8) |
                             ((b + half) >> 20);
            }
            CombineRow(m_op, RgbRow(m_d, m_x0, ty), out.data(), m_x1 - m_x0);
        }
    }

    RasterOp m_op;
    HBITMAP__& m_d;
    const HBITMAP__& m_s;
    int m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0;
    Taps m_columns, m_rows;
    int m_spanFrom = 0, m_span = 0;
    std::uint32_t m_textPixel = 0, m_bkPixel = 0;
    std::array<std::uint32_t, 256> m_lut{};
    bool m_twoTaps = false;
    std::vector<int> m_columnFirst, m_rowFirst;
    std::vector<std::uint16_t> m_columnWeight, m_rowWeight;
    std::vector<std::array<std::int16_t, 8>>
        m_columnLanes;                         // per column: 4 x first share, 4 x second
    std::vector<std::uint64_t> m_columnPairs;  // per column, for AVX2: see BlendColumnsAvx2
};

void HalftoneOntoRgb(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const Rect& target,
                     const Rect& source, HDC dstDC)
{
    int x0, x1, y0, y1;
    if (!ClipTarget(target, d, &x0, &x1, &y0, &y1))
        return;
    const Halftone halftone(op, d, s, target, source, dstDC);
    ParallelRows(y0, y1, x1 - x0, 1 << 17, 8,
                 [&halftone](int from, int to) { halftone.Rows(from, to); });
}

}  // namespace
}  // namespace gdi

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
        return FALSE;  // mirrored transfers are not offered
    HBITMAP__& d = *m_hDC->bitmap;
    const HBITMAP__* s = pSrcDC->m_hDC->bitmap;
    if (d.format == BitmapFormat::Dib8)
        return FALSE;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const bool anyTarget = ClipTarget(Rect{x, y, width, height}, d, &x0, &x1, &y0, &y1);
    // Every target pixel has a source pixel when the source area lies inside the source bitmap.
    const bool sourceInside =
        xSrc >= 0 && ySrc >= 0 && xSrc + srcWidth <= s->width && ySrc + srcHeight <= s->height;
    DefinePixels(*pSrcDC->m_hDC->bitmap);
    PrepareToWrite(d, op == RasterOp::Copy && sourceInside && CoversBitmap(d, x0, y0, x1, y1));
    std::unique_ptr<HBITMAP__> snapshot;
    if (s == &d) {
        snapshot = std::make_unique<HBITMAP__>(d);
        s = snapshot.get();
    }
    const Rect target{x, y, width, height};
    const Rect source{xSrc, ySrc, srcWidth, srcHeight};
    if (d.format == BitmapFormat::Rgb32 && m_hDC->stretchMode == HALFTONE)
        HalftoneOntoRgb(op, d, *s, target, source, m_hDC);
    else
        NearestOnto(op, d, *s, target, source, m_hDC, pSrcDC->m_hDC);
    NotifyChanged(m_hDC, anyTarget ? RECT{x0, y0, x1, y1} : RECT{});
    return TRUE;
}
