// Flood fills on 32-bit bitmaps: a span fill with an explicit stack, so a region of any size
// costs heap, never call stack.
//
// Pixels already of the fill colour still belong to the region, so the fill needs its own record
// of what it has visited. Every pixel of a 32-bit bitmap is opaque (alpha 0xFF); a visited pixel
// has its alpha byte cleared while the fill runs, which marks it without any extra memory. The
// spans found are painted in the fill colour at the end, which also makes them opaque again.
#include <algorithm>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/PixelRows.h"

namespace gdi {
namespace {

struct Span {
    int y, x0, x1;
};

struct Seed {
    int x1, x2, y, dy;
};

template <class Inside>
void SpanFill(HBITMAP__& b, int startX, int startY, Inside inside, std::vector<Span>& spans)
{
    const int width = b.width;
    const int height = b.height;
    auto pixel = [&](int x, int y) -> std::uint32_t& {
        return b.rgb[static_cast<std::size_t>(y) * width + x];
    };
    auto test = [&](int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < height && inside(pixel(x, y));
    };
    auto mark = [&](int x, int y) { pixel(x, y) &= 0x00FFFFFFu; };

    std::vector<Seed> stack;
    stack.push_back({startX, startX, startY, 1});
    stack.push_back({startX, startX, startY - 1, -1});
    while (!stack.empty()) {
        Seed s = stack.back();
        stack.pop_back();
        if (s.y < 0 || s.y >= height)
            continue;
        int x1 = s.x1;
        const int x2 = s.x2;
        const int y = s.y;
        int x = x1;
        if (test(x, y)) {
            // Extend the first span to the left.
            while (test(x - 1, y)) {
                mark(x - 1, y);
                --x;
            }
            if (x < x1) {
                spans.push_back({y, x, x1});
                stack.push_back({x, x1 - 1, y - s.dy, -s.dy});
            }
        }
        while (x1 <= x2) {
            const int runStart = x1;
            while (test(x1, y)) {
                mark(x1, y);
                ++x1;
            }
            if (x1 > runStart)
                spans.push_back({y, runStart, x1});
            if (x1 > x)
                stack.push_back({x, x1 - 1, y + s.dy, s.dy});
            if (x1 - 1 > x2)
                stack.push_back({x2 + 1, x1 - 1, y - s.dy, -s.dy});
            ++x1;
            while (x1 < x2 && !test(x1, y))
                ++x1;
            x = x1;
        }
    }
}

}  // namespace
}  // namespace gdi

BOOL CDC::ExtFloodFill(int x, int y, COLORREF color, UINT fillType, RECT* painted)
{
    using namespace gdi;
    if (painted)
        *painted = RECT{0, 0, 0, 0};
    if (!m_hDC || !m_hDC->brush || m_hDC->brush->hollow)
        return FALSE;
    HBITMAP__& b = *m_hDC->bitmap;
    if (b.format != BitmapFormat::Rgb32 || x < 0 || y < 0 || x >= b.width || y >= b.height)
        return FALSE;
    DefinePixels(b);
    const std::uint32_t start = *RgbRow(b, x, y);
    const std::uint32_t key = ToPixel(color);
    std::vector<Span> spans;
    if (fillType == FLOODFILLBORDER) {
        if (start == key)
            return FALSE;
        // Unvisited pixels are opaque; visited ones have lost their alpha byte.
        SpanFill(
            b, x, y, [key](std::uint32_t p) { return p != key && (p & kOpaque); }, spans);
    } else {
        if (start != key)
            return FALSE;
        SpanFill(
            b, x, y, [key](std::uint32_t p) { return p == key; }, spans);
    }
    const std::uint32_t paint = ToPixel(m_hDC->brush->color);
    RECT box{b.width, b.height, 0, 0};
    for (const Span& s : spans) {
        std::fill(RgbRow(b, s.x0, s.y), RgbRow(b, s.x1, s.y), paint);
        box = RECT{std::min<LONG>(box.left, s.x0), std::min<LONG>(box.top, s.y),
                   std::max<LONG>(box.right, s.x1), std::max<LONG>(box.bottom, s.y + 1)};
    }
    if (spans.empty())
        box = RECT{};
    if (painted)
        *painted = box;
    NotifyChanged(m_hDC, box);
    return TRUE;
}

BOOL CDC::FloodFill(int x, int y, COLORREF borderColor, RECT* painted)
{
    return ExtFloodFill(x, y, borderColor, FLOODFILLBORDER, painted);
}
