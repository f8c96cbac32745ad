// Flood fill in border mode: the region 4-connected to the start that is not the border colour,
// whatever colours it holds, the fill colour included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPaint = RGB(0, 128, 0);

// A drawing from text: '#' white outline, '.' black, 'g' grey, 'p' already the paint colour.
struct Drawing {
    CBitmap bitmap;
    CDC dc;
    CBrush brush{kPaint};
    CBitmap* oldBitmap = nullptr;
    CBrush* oldBrush = nullptr;
    std::vector<std::string> rows;
    explicit Drawing(std::vector<std::string> text) : rows(std::move(text))
    {
        bitmap.CreateCompatibleBitmap(nullptr, static_cast<int>(rows[0].size()),
                                      static_cast<int>(rows.size()));
        dc.CreateCompatibleDC(nullptr);
        oldBitmap = dc.SelectObject(&bitmap);
        oldBrush = dc.SelectObject(&brush);
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                dc.SetPixel(x, y, Colour(rows[y][x]));
    }
    ~Drawing()
    {
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldBitmap);
    }
    static COLORREF Colour(char c)
    {
        switch (c) {
        case '#': return kWhite;
        case 'g': return RGB(128, 128, 128);
        case 'p': return kPaint;
        default: return RGB(0, 0, 0);
        }
    }
    // The picture as text again, with newly painted pixels as '*' (and changes to anything else
    // as '?'); pixels that had the paint colour already stay 'p'.
    std::vector<std::string> Painted()
    {
        std::vector<std::string> out = rows;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                const COLORREF now = dc.GetPixel(x, y);
                if (rows[y][x] != 'p' && now != Colour(rows[y][x]))
                    out[y][x] = now == kPaint ? '*' : '?';
            }
        return out;
    }
};

TEST(FloodFillTest, PaintsExactlyTheRegionUpToWhiteThroughAnyOtherColour)
{
    // The pocket below the 'p' is reachable only through that already painted pixel.
    Drawing d({
        "..#.....",
        ".g#.#.#.",
        "###.#p#.",
        "....#.#.",
        ".####.##",
        "..#.###p",
    });
    ASSERT_TRUE(d.dc.FloodFill(3, 0, kWhite));
    // Diagonal neighbours are not connected; grey and already painted pixels are passed through.
    EXPECT_EQ(d.Painted(), (std::vector<std::string>{
                               "..#*****",
                               ".g#*#*#*",
                               "###*#p#*",
                               "****#*#*",
                               "*####*##",
                               "**#.###p",
                           }));
}

// The box of what a fill painted lets a caller update only that part of whatever shows the bitmap.
TEST(FloodFillTest, ReportsTheBoxOfThePixelsItPainted)
{
    struct Case {
        POINT start;
        RECT box;  // right and bottom exclusive
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, 2, 2}},  // the pocket top left
        {{5, 3}, {3, 0, 7, 4}},  // the region that winds round the middle wall
        {{2, 1}, {0, 0, 0, 0}},  // on the outline: nothing painted, an empty box
        {{9, 0}, {0, 0, 0, 0}},  // outside the bitmap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start.x << "," << c.start.y);
        Drawing d({
            "..#....",
            "..#.##.",
            "###.#..",
            "...##..",
        });
        RECT box{-1, -1, -1, -1};
        d.dc.FloodFill(c.start.x, c.start.y, kWhite, &box);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
}

TEST(FloodFillTest, StartOnTheBorderColourOrOutsidePaintsNothing)
{
    Drawing d({"..#..", "..#.."});
    for (POINT p : {POINT{2, 0}, POINT{-1, 0}, POINT{5, 0}, POINT{0, 2}, POINT{0, -1}}) {
        EXPECT_FALSE(d.dc.FloodFill(p.x, p.y, kWhite));
        EXPECT_EQ(d.Painted(), d.rows) << p.x << "," << p.y;
    }
}

TEST(FloodFillTest, SurfaceModePaintsOnlyTheStartColour)
{
    Drawing d({
        "..g..",
        ".ggg.",
        "..g#.",
    });
    ASSERT_TRUE(d.dc.ExtFloodFill(2, 1, RGB(128, 128, 128), FLOODFILLSURFACE));
    EXPECT_EQ(d.Painted(), (std::vector<std::string>{
                               "..*..",
                               ".***.",
                               "..*#.",
                           }));
    EXPECT_FALSE(
        d.dc.ExtFloodFill(0, 0, RGB(128, 128, 128), FLOODFILLSURFACE));  // start is not grey
}

TEST(FloodFillTest, NeedsASolidBrush)
{
    Drawing d({"...", "..."});
    d.dc.SelectStockObject(NULL_BRUSH);
    EXPECT_FALSE(d.dc.FloodFill(0, 0, kWhite));
    EXPECT_EQ(d.Painted(), d.rows);
    d.dc.SelectObject(&d.brush);
}

TEST(FloodFillTest, FillsAFourMillionPixelWindingRegionWithoutRecursion)
{
    // Walls on every odd row, open at alternating ends: one corridor of 2000 x 1000 pixels that
    // winds back and forth, the worst case for a fill that recursed on the call stack.
    constexpr int kSide = 2000;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, kSide, kSide + 1));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (int y = 1; y < kSide; y += 2) {
        const int gap = (y / 2) % 2 == 0 ? kSide - 1 : 0;
        dc.FillSolidRect(0, y, kSide, 1, kWhite);
        dc.SetPixel(gap, y, RGB(3, 3, 3));
    }
    CBrush brush(kPaint);
    dc.SelectObject(&brush);
    ASSERT_TRUE(dc.FloodFill(0, 0, kWhite));
    dc.SelectStockObject(NULL_BRUSH);
    Bitmap32View view = GetBitmapPixels(bitmap);
    long long painted = 0, white = 0, other = 0;
    for (int i = 0; i < view.width * view.height; ++i) {
        const std::uint32_t p = view.bits[i];
        p == 0xFF008000u ? ++painted : p == 0xFFFFFFFFu ? ++white : ++other;
    }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(white, 1000LL * (kSide - 1));
    EXPECT_EQ(painted, 1001LL * kSide + 1000);
    dc.SelectObject(old);
}

}  // namespace
