// The surface bitmap: halftoned and native loads with their no-work rules, drawing, and flood
// fills of a line drawing bounded by its pure-white outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/NoteTables.h"
#include "imaging/SurfaceBitmap.h"
#include "tests/gdi/fixtures/BmpFixture.h"
#include "tests/imaging/ImagingFixture.h"

namespace {

using fixture::Quad;

constexpr int kDrawing = 184;
constexpr int kScene = 148;

// A line drawing: pure-white outlines ('#') on pure black ('.'), grey edge shading ('g').
const std::vector<std::string> kLines = {
    "....#.....", ".g..#..##.", "....#..#..", "#####..#..", "...#...##g", "...#......",
};

fixture::Bytes LineDrawing()
{
    return fixture::MakePalettedBmp(
        10, 6, 8, {Quad(0, 0, 0), Quad(255, 255, 255), Quad(128, 128, 128)}, [](int x, int y) {
            return kLines[y][x] == '#' ? 1 : kLines[y][x] == 'g' ? 2 : 0;
        });
}

// A scene of two columns, black and white, so a halftoned stretch shows its averaging.
fixture::Bytes Scene()
{
    return fixture::MakePalettedBmp(2, 1, 8, {Quad(0, 0, 0), Quad(250, 250, 250)},
                                    [](int x, int) { return x; });
}

struct SurfaceTest : ::testing::Test {
    SurfaceTest()
    {
        resources.Add(kDrawing, LineDrawing());
        resources.Add(kScene, Scene());
    }
    // The surface as text: '#' white, '.' black, 'g' grey, a letter for each note colour used.
    std::vector<std::string> Shown(CSurfaceBitmap& surface)
    {
        Canvas canvas(surface.m_width, surface.m_height, RGB(9, 9, 9));
        surface.Draw(&canvas.dc, 0, 0);
        std::vector<std::string> rows(surface.m_height, std::string(surface.m_width, '?'));
        for (int y = 0; y < surface.m_height; ++y)
            for (int x = 0; x < surface.m_width; ++x) {
                const COLORREF c = canvas.At(x, y);
                char& out = rows[y][x];
                if (c == RGB(255, 255, 255))
                    out = '#';
                else if (c == RGB(0, 0, 0))
                    out = '.';
                else if (c == RGB(128, 128, 128))
                    out = 'g';
                for (int n = 0; n < 11; ++n)
                    if (c == NoteColors[n])
                        out = static_cast<char>('A' + n);
            }
        return rows;
    }
    fixture::Resources resources;
    Canvas window{16, 16};
};

// An 8-bit drawing is kept as its 8-bit section and turned into colour by its copy into the
// picture drawn and filled: the pixels are those of the resource loaded straight into colour,
// including rows that need padding and indices past the drawing's own colour table (black).
TEST_F(SurfaceTest, NativeLoadOfAn8BitDrawingShowsThePixelsOfTheResourceInColour)
{
    struct Case {
        const char* what;
        int id, width, height;
        fixture::Bytes bmp;
    };
    const std::vector<RGBQUAD> five = {Quad(0, 0, 0), Quad(255, 255, 255), Quad(10, 200, 30),
                                       Quad(90, 1, 250), Quad(128, 128, 128)};
    const Case cases[] = {
        {"the line drawing", kDrawing, 10, 6, LineDrawing()},
        {"odd rows, indices past the table", 190, 13, 7,
         fixture::MakePalettedBmp(13, 7, 8, five, [](int x, int y) { return (x * 3 + y) % 9; })},
        {"every index of a full table", 191, 64, 9,
         fixture::MakePalettedBmp(
             64, 9, 8,
             [] {
                 std::vector<RGBQUAD> all;
                 for (int i = 0; i < 256; ++i)
                     all.push_back(Quad(i, 255 - i, (i * 37) % 256));
                 return all;
             }(),
             [](int x, int y) { return (x + 64 * y) % 256; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.id != kDrawing)
            resources.Add(c.id, c.bmp);
        CSurfaceBitmap drawing;
        drawing.LoadNative(&window.dc, c.id);
        ASSERT_EQ(drawing.m_width, c.width);
        ASSERT_EQ(drawing.m_height, c.height);
        BITMAP source{};
        ASSERT_TRUE(drawing.GetBitmap(&source));
        EXPECT_EQ(source.bmBitsPixel, 8);  // the source as stored
        Canvas shown(c.width, c.height, RGB(9, 9, 9));
        drawing.Draw(&shown.dc, 0, 0);
        CBitmap colour;
        ASSERT_TRUE(colour.LoadBitmap(static_cast<UINT>(c.id)));
        const Bitmap32View expected = GetBitmapPixels(colour);
        const Bitmap32View got = GetBitmapPixels(shown.bitmap);
        ASSERT_EQ(expected.width, c.width);
        EXPECT_TRUE(std::equal(got.bits, got.bits + c.width * c.height, expected.bits));
    }
}

TEST_F(SurfaceTest, FillColoursExactlyTheRegionAroundThePoint)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    ASSERT_EQ(drawing.m_width, 10);
    ASSERT_EQ(drawing.m_height, 6);
    drawing.FloodFillAt(POINT{0, 0}, NoteColors[0]);
    EXPECT_EQ(Shown(drawing), (std::vector<std::string>{
                                  "AAAA#.....",
                                  "AAAA#..##.",
                                  "AAAA#..#..",
                                  "#####..#..",
                                  "...#...##g",
                                  "...#......",
                              }));
}

TEST_F(SurfaceTest, RefillReplacesTheColourOverTheWholeRegion)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    drawing.FloodFillAt(POINT{6, 0}, NoteColors[3]);
    drawing.FloodFillAt(POINT{9, 5}, NoteColors[5]);
    EXPECT_EQ(Shown(drawing), (std::vector<std::string>{
                                  "....#FFFFF",
                                  ".g..#FF##F",
                                  "....#FF#FF",
                                  "#####FF#FF",
                                  "...#FFF##F",
                                  "...#FFFFFF",
                              }));
}

TEST_F(SurfaceTest, AWhiteFillTurnsARegionIntoOutline)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    drawing.FloodFillAt(POINT{1, 1}, NoteColors[11]);  // note B is pure white
    const auto outlined = Shown(drawing);
    EXPECT_EQ(outlined[1], "#####..##.");
    drawing.FloodFillAt(POINT{2, 2}, NoteColors[1]);  // inside the former region: now outline
    drawing.FloodFillAt(POINT{0, 5}, NoteColors[2]);  // the neighbour stops at it
    EXPECT_EQ(Shown(drawing), (std::vector<std::string>{
                                  "#####.....",
                                  "#####..##.",
                                  "#####..#..",
                                  "#####..#..",
                                  "CCC#...##g",
                                  "CCC#......",
                              }));
}

TEST_F(SurfaceTest, FillFromAnOutlineOrOutsideThePicturePaintsNothing)
{
    CSurfaceBitmap drawing;
    drawing.FloodFillAt(POINT{0, 0}, NoteColors[0]);  // nothing loaded yet
    drawing.LoadNative(&window.dc, kDrawing);
    for (POINT p : {POINT{4, 0}, POINT{-1, 0}, POINT{10, 2}, POINT{3, 6}, POINT{0, -5}})
        drawing.FloodFillAt(p, NoteColors[7]);
    EXPECT_EQ(Shown(drawing), kLines);
}

TEST_F(SurfaceTest, NativeLoadKeepsFillsUntilTheIdIsForgotten)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    drawing.FloodFillAt(POINT{0, 0}, NoteColors[4]);
    const auto filled = Shown(drawing);
    drawing.LoadNative(&window.dc, kDrawing);
    EXPECT_EQ(Shown(drawing), filled);
    drawing.m_resourceId = 0;
    drawing.LoadNative(&window.dc, kDrawing);
    EXPECT_EQ(Shown(drawing), kLines);
    EXPECT_EQ(drawing.m_resourceId, kDrawing);
}

TEST_F(SurfaceTest, AFailedNativeLoadLeavesAnEmptySurfaceThatLoadsAgainLater)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    drawing.LoadNative(&window.dc, 999);
    EXPECT_EQ(drawing.m_resourceId, 0);
    Canvas canvas(4, 4, RGB(9, 9, 9));
    drawing.Draw(&canvas.dc, 0, 0);
    drawing.DrawStretched(&canvas.dc, 0, 0, 4, 4);
    EXPECT_EQ(canvas.At(0, 0), RGB(9, 9, 9));
    drawing.LoadNative(&window.dc, kDrawing);
    EXPECT_EQ(Shown(drawing), kLines);
}

TEST_F(SurfaceTest, DeletingTheSourceBitmapChangesNothingShown)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    drawing.FloodFillAt(POINT{0, 0}, NoteColors[6]);
    EXPECT_TRUE(drawing.DeleteObject());
    EXPECT_EQ(drawing.m_hObject, nullptr);
    EXPECT_EQ(drawing.m_resourceId, kDrawing);
    drawing.FloodFillAt(POINT{9, 5}, NoteColors[8]);
    const auto shown = Shown(drawing);
    EXPECT_EQ(shown[0], "GGGG#IIIII");
    Canvas stretched(20, 12);
    drawing.DrawStretched(&stretched.dc, 0, 0, 20, 12);
    EXPECT_EQ(stretched.At(1, 1), NoteColors[6]);
    EXPECT_EQ(stretched.At(9, 0), RGB(255, 255, 255));
}

TEST_F(SurfaceTest, StretchedLoadHalftonesAndSkipsTheSameIdAndSize)
{
    CSurfaceBitmap scene;
    scene.LoadStretched(&window.dc, kScene, 1, 1);
    Canvas canvas(1, 1);
    scene.Draw(&canvas.dc, 0, 0);
    EXPECT_NEAR(GetRValue(canvas.At(0, 0)), 125, 1);  // the mean of 0 and 250

    scene.FloodFillAt(POINT{0, 0}, NoteColors[9]);
    scene.LoadStretched(&window.dc, kScene, 1, 1);  // same id and size: the fill stays
    scene.Draw(&canvas.dc, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), NoteColors[9]);

    // Another size reloads; the bitmap keeps its first size and the stretch is clipped to it.
    scene.LoadStretched(&window.dc, kScene, 2, 1);
    EXPECT_EQ(scene.m_width, 2);
    Canvas two(2, 1, RGB(9, 9, 9));
    scene.Draw(&two.dc, 0, 0);
    EXPECT_EQ(two.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(two.At(1, 0), RGB(9, 9, 9));
}

TEST_F(SurfaceTest, StretchedDrawUsesTheStretchModeOfTheDestination)
{
    CSurfaceBitmap scene;
    scene.LoadStretched(&window.dc, kScene, 2, 1);
    Canvas nearest(1, 1), halftone(1, 1);
    scene.DrawStretched(&nearest.dc, 0, 0, 1, 1);
    halftone.dc.SetStretchBltMode(HALFTONE);
    scene.DrawStretched(&halftone.dc, 0, 0, 1, 1);
    EXPECT_EQ(nearest.At(0, 0), RGB(0, 0, 0));
    EXPECT_NEAR(GetRValue(halftone.At(0, 0)), 125, 1);
}

// What DrawSmooth shows at cx x cy, pixel by pixel.
std::vector<COLORREF> ShownSmooth(CSurfaceBitmap& drawing, int cx, int cy)
{
    Canvas canvas(cx, cy, RGB(9, 9, 9));
    drawing.DrawSmooth(&canvas.dc, 0, 0, cx, cy);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// The picture as it is now, area-averaged at cx x cy in one stretch of the whole.
std::vector<COLORREF> HalftoneOfWhole(CSurfaceBitmap& drawing, int cx, int cy)
{
    Canvas canvas(cx, cy, RGB(9, 9, 9));
    canvas.dc.SetStretchBltMode(HALFTONE);
    drawing.DrawStretched(&canvas.dc, 0, 0, cx, cy);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// A drawing shown larger or smaller than its own size is area-averaged, not repeated or dropped
// pixel by pixel; after every fill the screen shows what one smooth stretch of the painted picture
// shows, though each fill stretches only the part it changed.
TEST_F(SurfaceTest, ADrawingShownAtAnotherSizeIsSmoothAndFollowsEveryFill)
{
    struct Size {
        int cx, cy;
    };
    for (const Size size : {Size{23, 14}, Size{14, 8}, Size{7, 4}, Size{10, 9}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        CSurfaceBitmap drawing;
        drawing.LoadNative(&window.dc, kDrawing);
        const auto first = ShownSmooth(drawing, size.cx, size.cy);
        EXPECT_EQ(first, HalftoneOfWhole(drawing, size.cx, size.cy));
        const bool blended = std::any_of(first.begin(), first.end(), [](COLORREF c) {
            return c != RGB(0, 0, 0) && c != RGB(255, 255, 255) && c != RGB(128, 128, 128);
        });
        EXPECT_TRUE(blended) << "edges are averaged";
        int step = 0;
        for (POINT p : {POINT{0, 0}, POINT{6, 0}, POINT{9, 5}, POINT{1, 1}, POINT{5, 2}}) {
            SCOPED_TRACE(testing::Message() << "fill " << step);
            drawing.FloodFillAt(p, NoteColors[step++]);
            EXPECT_EQ(ShownSmooth(drawing, size.cx, size.cy),
                      HalftoneOfWhole(drawing, size.cx, size.cy));
        }
    }
}

TEST_F(SurfaceTest, ADrawingShownAtItsOwnSizeIsAPlainCopyAndANewLoadShowsAfresh)
{
    CSurfaceBitmap drawing;
    drawing.LoadNative(&window.dc, kDrawing);
    drawing.FloodFillAt(POINT{0, 0}, NoteColors[2]);
    Canvas plain(10, 6), smooth(10, 6);
    drawing.Draw(&plain.dc, 0, 0);
    drawing.DrawSmooth(&smooth.dc, 0, 0, 10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(smooth.At(x, y), plain.At(x, y)) << x << "," << y;

    // The smooth copy of the painted drawing goes with it: the drawing loaded again shows
    // unpainted.
    const auto painted = ShownSmooth(drawing, 20, 12);
    drawing.m_resourceId = 0;
    drawing.LoadNative(&window.dc, kDrawing);
    const auto fresh = ShownSmooth(drawing, 20, 12);
    EXPECT_NE(fresh, painted);
    EXPECT_EQ(fresh, HalftoneOfWhole(drawing, 20, 12));
}

}  // namespace
