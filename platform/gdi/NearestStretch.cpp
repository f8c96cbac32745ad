// Nearest-pixel stretching, the default mode of StretchBlt. The source pixel of each target
// column is worked out once per transfer, a target row that takes the same source row as the row
// above it (every other row of an enlargement by less than two) is a copy of that row, and large
// transfers share their rows out among the helper threads as the halftone stretch does.
#include "platform/gdi/NearestStretch.h"

#include <cstring>
#include <vector>

#include "platform/gdi/ParallelRows.h"

namespace gdi {
namespace {

// Along one axis: the target pixels [from, from + source.size()) whose source pixel lies inside
// the source bitmap, and that source pixel for each. Source offsets never fall as target offsets
// grow, so those target pixels are one unbroken span.
struct NearestAxis {
    int from = 0;
    std::vector<int> source;
};

NearestAxis MapAxis(int clipFrom, int clipTo, int targetStart, int targetLength, int sourceStart,
                    int sourceLength, int sourceLimit)
{
    NearestAxis axis;
    for (int t = clipFrom; t < clipTo; ++t) {
        const int s = sourceStart +
                      static_cast<int>((static_cast<long long>(t - targetStart) * sourceLength) /
                                       targetLength);
        if (s < 0)
            continue;
        if (s >= sourceLimit)
            break;
        if (axis.source.empty())
            axis.from = t;
        axis.source.push_back(s);
    }
    return axis;
}

// Source rows in the destination's format, from column spanFrom on: bitmaps of that format are
// read in place, others converted one row at a time (the last one kept).
template <class T>
class SourceRows {
public:
    SourceRows(const HBITMAP__& s, int spanFrom, int span, HDC dstDC, HDC srcDC)
        : m_s(s), m_spanFrom(spanFrom), m_span(span)
    {
        if (s.format == BitmapFormat::Dib8)
            m_lut = ColorLookup(s);
        m_textPixel = ToPixel(dstDC->textColor);
        m_bkPixel = ToPixel(dstDC->bkColor);
        m_keyPixel = ToPixel(srcDC->bkColor);
    }

    const T* Row(int y)
    {
        if constexpr (sizeof(T) == 4) {
            if (m_s.format == BitmapFormat::Rgb32)
                return RgbRow(m_s, m_spanFrom, y);
        } else {
            if (m_s.format == BitmapFormat::Mono)
                return MonoRow(m_s, m_spanFrom, y);
        }
        if (y != m_convertedRow) {
            m_converted.resize(m_span);
            if constexpr (sizeof(T) == 4)
                ConvertRowToRgb(m_s, m_spanFrom, y, m_span, m_textPixel, m_bkPixel, m_lut.data(),
                                m_converted.data());
            else
                ConvertRowToMono(m_s, m_spanFrom, y, m_span, m_keyPixel, m_lut.data(),
                                 m_converted.data());
            m_convertedRow = y;
        }
        return m_converted.data();
    }

private:
    const HBITMAP__& m_s;
    int m_spanFrom, m_span;
    std::array<std::uint32_t, 256> m_lut{};
    std::uint32_t m_textPixel = 0, m_bkPixel = 0, m_keyPixel = 0;
    std::vector<T> m_converted;
    int m_convertedRow = -1;
};

// The pixels of a source row under each target column. (Gathering eight at a time with AVX2
// measured no faster: the transfer is bound by writing the target.)
template <class T>
void Gather(const T* in, const int* columns, T* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = in[columns[i]];
}

template <class T>
T* TargetRow(HBITMAP__& d, int x, int y)
{
    if constexpr (sizeof(T) == 4)
        return RgbRow(d, x, y);
    else
        return MonoRow(d, x, y);
}

// Rows [from, to) of the row map, on one thread. columns holds source columns counted from the
// first one read.
template <class T>
void NearestRows(RasterOp op, HBITMAP__& d, SourceRows<T>& sources, const NearestAxis& rows,
                 int xFrom, const std::vector<int>& columns, int from, int to)
{
    const int n = static_cast<int>(columns.size());
    std::vector<T> gathered(op == RasterOp::Copy ? 0 : n);
    int gatheredRow = -1;
    for (int j = from; j < to; ++j) {
        const int sy = rows.source[j];
        T* out = TargetRow<T>(d, xFrom, rows.from + j);
        if (op == RasterOp::Copy) {
            if (j > from && rows.source[j - 1] == sy) {
                std::memcpy(out, TargetRow<T>(d, xFrom, rows.from + j - 1), n * sizeof(T));
                continue;
            }
            Gather(sources.Row(sy), columns.data(), out, n);
            continue;
        }
        if (sy != gatheredRow) {
            Gather(sources.Row(sy), columns.data(), gathered.data(), n);
            gatheredRow = sy;
        }
        CombineRow(op, out, gathered.data(), n);
    }
}

template <class T>
void NearestOntoFormat(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const NearestAxis& columns,
                       const NearestAxis& rows, HDC dstDC, HDC srcDC)
{
    const int spanFrom = columns.source.front();
    const int span = columns.source.back() + 1 - spanFrom;
    std::vector<int> relative(columns.source.size());
    for (std::size_t i = 0; i < relative.size(); ++i)
        relative[i] = columns.source[i] - spanFrom;
    const int rowCount = static_cast<int>(rows.source.size());
    ParallelRows(0, rowCount, static_cast<long long>(relative.size()), 1 << 18, 8,
                 [&](int from, int to) {
                     SourceRows<T> sources(s, spanFrom, span, dstDC, srcDC);
                     NearestRows<T>(op, d, sources, rows, columns.from, relative, from, to);
                 });
}

}  // namespace

void NearestOnto(RasterOp op, HBITMAP__& d, const HBITMAP__& s, const StretchRect& target,
                 const StretchRect& source, HDC dstDC, HDC srcDC)
{
    const int x0 = std::max(target.x, 0), x1 = std::min(target.x + target.width, d.width);
    const int y0 = std::max(target.y, 0), y1 = std::min(target.y + target.height, d.height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const NearestAxis columns =
        MapAxis(x0, x1, target.x, target.width, source.x, source.width, s.width);
    const NearestAxis rows =
        MapAxis(y0, y1, target.y, target.height, source.y, source.height, s.height);
    if (columns.source.empty() || rows.source.empty())
        return;
    if (d.format == BitmapFormat::Rgb32)
        NearestOntoFormat<std::uint32_t>(op, d, s, columns, rows, dstDC, srcDC);
    else
        NearestOntoFormat<std::uint8_t>(op, d, s, columns, rows, dstDC, srcDC);
}

}  // namespace gdi
