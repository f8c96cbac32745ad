// The frame on screen and on paper: where each picture lies, what each activity shows between the
// scene and the keyboard, the printed page, and the scene change with its ambient sound.
#include <gtest/gtest.h>

#include "imaging/NoteTables.h"
#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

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
        {1024, 650, 1024, {434, 503, 156, 131}, {732, 506, 276, 128}, {256, 3, 512, 512},
         {100, -16, 824, 536}, {365, -16, 294, 536}},
        {800, 450, 800, {344, 332, 112, 102}, {572, 334, 212, 100}, {200, -26, 400, 400},
         {78, -43, 643, 418}, {285, -43, 229, 418}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << " x " << c.ch << " on a screen " << c.screen);
        ViewHarness h(c.cw, c.ch, c.screen);
        TestView& v = h.View();
        v.PresentNote(4, false, true, false);  // E's shape over the blank keyboard and staff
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
        ExpectPlaced(FindDrawing(h.WindowPixels(), PictureBitmapIds[0], c.spring.width,
                                 c.spring.height),
                     c.spring);
        v.m_pictureImage.m_resourceId = 0;
        v.LoadPicture(1, true, true);
        ExpectPlaced(FindDrawing(h.WindowPixels(), PictureBitmapIds[1], c.beetle.width,
                                 c.beetle.height),
                     c.beetle);
    }
}

TEST(ScreenLayout, OnlyTheNoteAndPictureActivitiesShowTheirShapeOrDrawing)
{
    struct ModeCase {
        int mode;
        bool shape, drawing;
    };
    const ModeCase cases[] = {
        {PlayNotes, true, false},     {GuessNotes, true, false},     {ReplayTune, true, false},
        {PlayTune, false, false},     {LearnTune, false, false},     {RecordTune, false, false},
        {PaintByMusic, false, true},  {PaintByColor, false, true},   {ShowPicture, false, true},
        {ReplayPainting, false, true},
    };
    ViewHarness h;
    TestView& v = h.View();
    v.PresentNote(4, true, true, false);
    v.LoadPicture(1, false, true);
    const COLORREF scene = ColourOf(IDB_SEASCAPE);
    // The beetle (365..658 across) and the shape's middle (384..639) share the centre column.
    const POINT shapeOnly = {512, 140};
    const POINT drawingOnly = {370, 60};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        v.m_mode = c.mode;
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
        SCOPED_TRACE(testing::Message() << c.cw << " x " << c.ch << " on " << c.horzRes << " x "
                                        << c.vertRes);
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
    v.PresentNote(4, true, true, true);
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

TEST(SetScene, ADrawingBeingPaintedStaysWithItsFillsOverTheNewScene)
{
    ViewHarness h;
    TestView& v = h.View();
    v.m_mode = PaintByColor;
    v.LoadPicture(0, true, true);
    v.m_painting.points[0] = POINT{10, 300};
    v.m_painting.notes[0] = 7;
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
    v.m_eventIndex = v.m_painting.count;
    const int repaints = v.m_repaints;
    v.PaintNextRegion(3);
    EXPECT_EQ(v.m_eventIndex, v.m_painting.count);
    EXPECT_EQ(v.m_repaints, repaints);
}

} // namespace
