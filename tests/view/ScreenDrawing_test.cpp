// The frame on screen and on paper: where each picture lies, what each activity shows between the
// scene and the keyboard, the printed page, and the scene change with its ambient sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/NoteTables.h"
#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"
#include "view/ScreenLayout.h"

namespace {

using view_fixtures::ColourOf;

struct Placed {
    int x, y, width, height;
};

// The stand-in keyboard and staff are opaque rectangles; the shape shows only its middle half;
// a drawing is opaque but may reach above the client and under the keyboard, so its place is
// read from its right and bottom edges.
Placed FindKeyboardOrStaff(const Bitmap32View& pixels, int resourceId)
{
    const RECT r = FindColour(pixels, ColourOf(resourceId));
    return {r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1};
}

Placed FindShape(const Bitmap32View& pixels, int resourceId, int width, int height)
{
    const RECT r = FindColour(pixels, ColourOf(resourceId));
    return {r.left - view_fixtures::ShapeBlockInset(width),
            r.bottom + 1 - (height - view_fixtures::ShapeBlockInset(height)), width, height};
}

Placed FindDrawing(const Bitmap32View& pixels, int resourceId, int width, int height)
{
    const RECT r = FindColour(pixels, ColourOf(resourceId));
    return {r.right + 1 - width, r.bottom + 1 - height, width, height};
}

void ExpectPlaced(const Placed& found, const Placed& expected)
{
    EXPECT_EQ(found.x, expected.x);
    EXPECT_EQ(found.y, expected.y);
    EXPECT_EQ(found.width, expected.width);
    EXPECT_EQ(found.height, expected.height);
}

struct LayoutCase {
    int cw, ch, screen;
    Placed keyboard, staff, shape, spring, beetle;
};

TEST(ScreenLayout, PicturesLieWhereTheLayoutPutsThem)
{
    const LayoutCase cases[] = {
        {1024,
         650,
         1024,
         {434, 503, 156, 131},
         {732, 506, 276, 128},
         {256, 3, 512, 512},
         {100, -16, 824, 536},
         {365, -16, 294, 536}},
        {800,
         450,
         800,
         {344, 332, 112, 102},
         {572, 334, 212, 100},
         {200, -26, 400, 400},
         {78, -43, 643, 418},
         {285, -43, 229, 418}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << " x " << c.ch << " on a screen " << c.screen);
        ViewHarness h(c.cw, c.ch, c.screen);
        TestView& v = h.View();
        // E's shape over the blank keyboard and staff
        v.PresentNote(4, {.pictures = false, .shape = true, .sound = false});
        ExpectPlaced(FindKeyboardOrStaff(h.WindowPixels(), KeyboardBitmapIds[0]), c.keyboard);
        ExpectPlaced(FindKeyboardOrStaff(h.WindowPixels(), StaffBitmapIds[0]), c.staff);
        ExpectPlaced(FindShape(h.WindowPixels(), ShapeBitmapIds[4], c.shape.width, c.shape.height),
                     c.shape);
        // The same place again when a repaint composes the shape off-screen.
        v.Invalidate(FALSE);
        v.UpdateWindow();
        ExpectPlaced(FindShape(h.WindowPixels(), ShapeBitmapIds[4], c.shape.width, c.shape.height),
                     c.shape);

        v.m_mode = ShowPicture;
        v.LoadPicture(0, true, true);
        ExpectPlaced(
            FindDrawing(h.WindowPixels(), PictureBitmapIds[0], c.spring.width, c.spring.height),
            c.spring);
        v.m_pictureImage.m_resourceId = 0;
        v.LoadPicture(1, true, true);
        ExpectPlaced(
            FindDrawing(h.WindowPixels(), PictureBitmapIds[1], c.beetle.width, c.beetle.height),
            c.beetle);
    }
}

// The screens of many displays, wide ones too, with the client the frame leaves them (its caption,
// menu, toolbar and status bar take 118 rows). The artwork is scaled by the smaller of width / 1024
// and height / 768, so nothing is cut off or overlaps more than on the 1024 x 768 screen the
// artwork was made for, in proportion: there the drawings reach 16 rows above the client and 17
// below the keyboard's top.
struct Screen {
    int width, height;
};
constexpr int kFrameRows = 118;
const Screen kScreens[] = {{1024, 768},  {1600, 1200}, {1280, 1024}, {1366, 768}, {1280, 800},
                           {1920, 1080}, {1920, 1200}, {2560, 1440}, {3840, 2160}};

double ScaleOf(const Screen& s) { return std::min(s.width / 1024.0, s.height / 768.0); }

bool Inside(const RECT& r, int cw, int ch)
{
    return r.left >= 0 && r.top >= 0 && r.right < cw && r.bottom < ch;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST(ScreenLayout, OnEveryScreenTheSceneFitsWithoutCuttingOrCovering)
{
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.width << " x " << screen.height);
        const int cw = screen.width, ch = screen.height - kFrameRows;
        const double scale = ScaleOf(screen);
        ViewHarness h(cw, ch, screen.width, Artwork::StandIn, screen.height);
        TestView& v = h.View();
        v.PresentNote(4, {.pictures = false, .shape = true, .sound = false});
        const RECT keyboard = FindColour(h.WindowPixels(), ColourOf(KeyboardBitmapIds[0]));
        const RECT staff = FindColour(h.WindowPixels(), ColourOf(StaffBitmapIds[0]));
        const RECT block = FindColour(h.WindowPixels(), ColourOf(ShapeBitmapIds[4]));
        EXPECT_NEAR(keyboard.bottom - keyboard.top + 1, 131 * scale, 1.0);
        EXPECT_NEAR(block.bottom - block.top + 1, 256 * scale, 2.0);
        EXPECT_TRUE(Inside(keyboard, cw, ch));
        EXPECT_TRUE(Inside(staff, cw, ch));
        EXPECT_FALSE(Overlap(keyboard, staff));
        // The whole shape, its transparent ground included, lies inside the client, and what
        // shows of it stays above the keyboard and the staff.
        const Placed shape = FindShape(h.WindowPixels(), ShapeBitmapIds[4], v.m_shapeImage.m_width,
                                       v.m_shapeImage.m_height);
        EXPECT_TRUE(Inside(
            {shape.x, shape.y, shape.x + shape.width - 1, shape.y + shape.height - 1}, cw, ch));
        EXPECT_LT(block.bottom, keyboard.top);
        EXPECT_LT(block.bottom, staff.top);

        v.m_mode = ShowPicture;
        struct Drawing {
            int picture, width, height;
        };
        for (const Drawing d : {Drawing{0, 824, 536}, Drawing{1, 294, 536}}) {
            SCOPED_TRACE(testing::Message() << "drawing " << d.picture);
            v.m_pictureImage.m_resourceId = 0;
            v.LoadPicture(d.picture, true, true);
            const RECT r = FindColour(h.WindowPixels(), ColourOf(PictureBitmapIds[d.picture]));
            EXPECT_NEAR(r.right - r.left + 1, d.width * scale, 1.0);
            EXPECT_GE(r.left, 0);
            EXPECT_LT(r.right, cw);
            const double top = r.bottom + 1 - d.height * scale;
            EXPECT_GE(top, -16 * scale - 1) << "cut off above the client";
            EXPECT_LE(r.bottom - keyboard.top, 17 * scale + 1) << "covered by the keyboard";
        }
    }
}

// A click on the drawing fills the region under it on every screen: the point recorded is the
// drawing's own pixel under the click, and the window shows the fill there.
TEST(PaintByColor, OnEveryScreenAClickFillsTheRegionUnderIt)
{
    constexpr int kBeetle = 1;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.width << " x " << screen.height);
        const int cw = screen.width, ch = screen.height - kFrameRows;
        TestClock clock;
        ViewHarness h(cw, ch, screen.width, Artwork::Program, screen.height);
        TestView& v = h.View();
        v.OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
        const ArtworkScale scale = ArtworkScaleFor(screen.width, screen.height);
        const RECT drawing =
            screen_layout::DrawingRect(cw, ch, v.m_keyboardImage.m_height, scale, 294, 536);
        const PaintingRecord& beetle = BuiltInPaintings[kBeetle];
        for (int k = 0; k < beetle.count; ++k) {
            const POINT p = beetle.points[k];
            // The first screen pixel whose area begins inside the drawing's pixel p.
            const auto onScreen = [&](int artwork) {
                return static_cast<int>(
                    (static_cast<long long>(artwork) * scale.numerator + scale.denominator - 1) /
                    scale.denominator);
            };
            const CPoint click(drawing.left + onScreen(p.x), drawing.top + onScreen(p.y));
            if (click.y < 0 || click.y >= ch - v.m_keyboardImage.m_height - 16)
                continue;  // above the client or under the keyboard on this screen
            SCOPED_TRACE(testing::Message() << "region " << k);
            v.m_selectedNote = k % 11;  // never white, which would turn the region into outline
            v.OnLButtonDown(0, click);
            EXPECT_EQ(v.m_drawing.painting.points[v.m_tunePlaying.eventIndex - 1].x, p.x);
            EXPECT_EQ(v.m_drawing.painting.points[v.m_tunePlaying.eventIndex - 1].y, p.y);
            EXPECT_EQ(h.WindowPixel(click.x, click.y), NoteColors[k % 11]);
        }
        EXPECT_GT(v.m_tunePlaying.eventIndex, 20) << "most regions lie in view";
    }
}

// Enlarged for a large screen, the drawing shows area-averaged, as one smooth stretch of the
// drawing's own pixels gives it, before and after a fill; the fill itself lands in those pixels.
TEST(PaintByColor, AnEnlargedDrawingShowsSmoothBeforeAndAfterAFill)
{
    constexpr int kBeetle = 1;
    const Screen screen{1920, 1080};
    const int cw = screen.width, ch = screen.height - kFrameRows;
    TestClock clock;
    ViewHarness h(cw, ch, screen.width, Artwork::Program, screen.height);
    TestView& v = h.View();
    v.OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
    const ArtworkScale scale = ArtworkScaleFor(screen.width, screen.height);
    const RECT r = screen_layout::DrawingRect(cw, ch, v.m_keyboardImage.m_height, scale, 294, 536);
    const int w = r.right - r.left, ht = r.bottom - r.top;
    ASSERT_GT(w, 294);
    auto mismatches = [&] {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(nullptr, w, ht);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.SetStretchBltMode(HALFTONE);
        v.m_pictureImage.DrawStretched(&dc, 0, 0, w, ht);
        int differ = 0;
        for (int y = 0; y < ht; ++y)
            for (int x = 0; x < w; ++x)
                differ += dc.GetPixel(x, y) != h.WindowPixel(r.left + x, r.top + y);
        dc.SelectObject(old);
        return differ;
    };
    EXPECT_EQ(mismatches(), 0);
    const POINT seed = BuiltInPaintings[kBeetle].points[3];
    v.m_selectedNote = 7;
    v.OnLButtonDown(
        0, CPoint(r.left + scale.ToScreen(seed.x) + 1, r.top + scale.ToScreen(seed.y) + 1));
    EXPECT_EQ(v.m_drawing.painting.points[0].x, seed.x);
    EXPECT_EQ(v.m_drawing.painting.points[0].y, seed.y);
    EXPECT_EQ(mismatches(), 0);
}

// The screen is read when each picture is loaded, not once at start: after the screen changes the
// next drawing and the next note's pictures take its scale, and clicks follow the drawing.
TEST(ScreenLayout, EachPictureIsScaledForTheScreenAsItIsWhenLoaded)
{
    TestClock clock;
    ViewHarness h(1920, 962, 1024);
    TestView& v = h.View();
    SetScreenMetricsForTest(1920, 1080);
    v.OnPaintByColor(ID_PAINT_COLOR_FIRST);  // Spring: 824 x 536, now 1158 x 753
    v.PresentNote(4, {.pictures = true, .shape = false, .sound = false});
    EXPECT_EQ(v.m_keyboardImage.m_height, 184);
    v.Invalidate(FALSE);
    v.UpdateWindow();
    const RECT r = FindColour(h.WindowPixels(), ColourOf(PictureBitmapIds[0]));
    EXPECT_EQ(r.right - r.left + 1, 1158);
    EXPECT_EQ(r.bottom - r.top + 1, 753);
    v.OnLButtonDown(0, CPoint(r.left + 1080, r.top + 540));  // 1080 / 768 screen pixels a pixel
    EXPECT_EQ(v.m_drawing.painting.points[0].x, 768);
    EXPECT_EQ(v.m_drawing.painting.points[0].y, 384);
}

// Every activity that presents notes keeps the last shape through a repaint (a menu closing over
// the view repaints it); the picture activities show their drawing instead, and a tune replayed
// over a picture keeps the picture.
TEST(ScreenLayout, NoteActivitiesKeepTheirShapeAndPictureActivitiesTheirDrawing)
{
    struct ModeCase {
        ActivityMode mode;
        bool shape, drawing;
        ActivityMode savedMode = PlayNotes;
    };
    const ModeCase cases[] = {
        {PlayNotes, true, false},
        {GuessNotes, true, false},
        {ReplayTune, true, false},
        {PlayTune, true, false},
        {LearnTune, true, false},
        {RecordTune, true, false},
        {PaintByMusic, false, true},
        {PaintByColor, false, true},
        {ShowPicture, false, true},
        {ReplayPainting, false, true},
        {ReplayTune, false, true, ShowPicture},
    };
    ViewHarness h;
    TestView& v = h.View();
    v.PresentNote(4, kSilentNote);
    v.LoadPicture(1, false, true);
    const COLORREF scene = ColourOf(IDB_SEASCAPE);
    // The beetle (365..658 across) and the shape's middle (384..639) share the centre column.
    const POINT shapeOnly = {512, 140};
    const POINT drawingOnly = {370, 60};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " returning to " << c.savedMode);
        v.m_mode = c.mode;
        v.m_savedMode = c.savedMode;
        v.Invalidate(FALSE);
        v.UpdateWindow();
        EXPECT_EQ(h.WindowPixel(shapeOnly.x, shapeOnly.y),
                  c.shape ? ColourOf(ShapeBitmapIds[4])
                          : (c.drawing ? ColourOf(PictureBitmapIds[1]) : scene));
        EXPECT_EQ(h.WindowPixel(drawingOnly.x, drawingOnly.y),
                  c.drawing ? ColourOf(PictureBitmapIds[1]) : scene);
        // Keyboard and staff are always there.
        EXPECT_EQ(h.WindowPixel(512, 568), ColourOf(KeyboardBitmapIds[5]));
        EXPECT_EQ(h.WindowPixel(870, 570), ColourOf(StaffBitmapIds[5]));
    }
}

struct PrintedCase {
    int cw, ch, horzRes, vertRes;
    Placed frame;
};

TEST(Printing, TheFrameFillsThePageInsideItsMarginsCentred)
{
    const PrintedCase cases[] = {
        {1024, 650, 4800, 6600, {100, 1840, 4600, 2919}},
        {1024, 650, 6600, 4800, {100, 369, 6400, 4062}},
        {800, 700, 6600, 4800, {671, 100, 5257, 4600}},
    };
    for (const PrintedCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cw << " x " << c.ch << " on " << c.horzRes << " x " << c.vertRes);
        ViewHarness h(c.cw, c.ch, 1024);
        CDC page;
        ASSERT_TRUE(page.CreatePrinterPage(c.horzRes, c.vertRes));
        h.View().OnDraw(&page);
        EXPECT_EQ(page.GetStretchBltMode(), HALFTONE);
        // The scene's colour reaches every edge of the frame and no further.
        const RECT r = FindColour(GetBitmapPixels(page.GetPageBitmap()), ColourOf(IDB_SEASCAPE));
        ExpectPlaced({r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1}, c.frame);
    }
}

TEST(SetScene, TheSameSceneKeepsItsSoundButStillResetsThePictures)
{
    ViewHarness h;
    TestView& v = h.View();
    ASSERT_TRUE(v.m_ambientSound.IsPlaying());
    v.PresentNote(4, kWholeNote);
    ASSERT_EQ(h.LastSoundLoaded(), "E");
    const int repaints = v.m_repaints;

    // The loop is neither reloaded nor stopped: E stays the last sound loaded.
    v.OnBackgroundSeascape();
    EXPECT_EQ(h.LastSoundLoaded(), "E");
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
    // Repainted once, at once, while the busy cursor showed; the cursor is back afterwards.
    EXPECT_EQ(v.m_repaints, repaints + 1);
    EXPECT_TRUE(v.m_lastRepaintBusy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(h.WindowPixel(512, 568), ColourOf(KeyboardBitmapIds[0]));
    EXPECT_EQ(h.WindowPixel(870, 570), ColourOf(StaffBitmapIds[0]));
    EXPECT_EQ(h.WindowPixel(512, 259), ColourOf(IDB_SEASCAPE));

    // Another scene brings its own loop.
    v.OnBackgroundMoonscape();
    EXPECT_EQ(v.m_backgroundId, static_cast<int>(IDB_MOONSCAPE));
    EXPECT_EQ(h.WindowPixel(5, 5), ColourOf(IDB_MOONSCAPE));
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(view_fixtures::SoundOfBytes(v.m_ambientSound.m_size), "Space.wav");
}

// The first scene is stretched at the initial update, before the frame has laid out its bars;
// when the client then shrinks, the repaint shows the scene stretched to the client of now, as
// a view made at that size shows it, so the horizon does not jump at the first command.
TEST(SetScene, TheFirstSceneIsStretchedToTheClientItEndsUpWith)
{
    std::vector<std::uint32_t> expected;
    {
        ViewHarness reference(1024, 650, 1024, Artwork::Program);
        const Bitmap32View pixels = reference.WindowPixels();
        const auto* bits = static_cast<const std::uint32_t*>(pixels.bits);
        expected.assign(bits, bits + pixels.width * pixels.height);
    }
    ViewHarness h(1024, 677, 1024, Artwork::Program);
    TestView& v = h.View();
    v.MoveWindow(0, 0, 1024, 650);
    v.UpdateWindow();
    const Bitmap32View pixels = h.WindowPixels();
    ASSERT_EQ(pixels.height, 650);
    ASSERT_EQ(pixels.strideBytes, 1024 * 4);
    const auto* bits = static_cast<const std::uint32_t*>(pixels.bits);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bits));
    EXPECT_EQ(v.m_backgroundImage.m_height, 650);

    // The next scene change has nothing left to stretch: the scene stays as it is.
    v.OnBackgroundSeascape();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                           static_cast<const std::uint32_t*>(h.WindowPixels().bits)));
}

TEST(SetScene, ADrawingBeingPaintedStaysWithItsFillsOverTheNewScene)
{
    ViewHarness h;
    TestView& v = h.View();
    v.m_mode = PaintByColor;
    v.LoadPicture(0, true, true);
    v.m_drawing.painting.points[0] = POINT{10, 300};
    v.m_drawing.painting.notes[0] = 7;
    v.FillRegion(0);
    const COLORREF g = NoteColors[7];
    const POINT onScreen = {100 + 10, -16 + 300};
    ASSERT_EQ(h.WindowPixel(onScreen.x, onScreen.y), g);

    v.OnBackgroundMoonscape();
    EXPECT_EQ(h.WindowPixel(onScreen.x, onScreen.y), g);
    EXPECT_EQ(h.WindowPixel(5, 5), ColourOf(IDB_MOONSCAPE));
    EXPECT_EQ(v.m_pictureImage.m_resourceId, PictureBitmapIds[0]);
    EXPECT_EQ(v.m_pictureImage.m_hObject, nullptr);  // only its source was freed
}

TEST(PaintNextRegion, StopsAtTheLastRegion)
{
    ViewHarness h;
    TestView& v = h.View();
    v.LoadPicture(1, false, true);
    v.m_tunePlaying.eventIndex = v.m_drawing.painting.count;
    const int repaints = v.m_repaints;
    v.PaintNextRegion(3);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, v.m_drawing.painting.count);
    EXPECT_EQ(v.m_repaints, repaints);
}

}  // namespace
