// The frame the view keeps between repaints: a repaint composes again only the areas where a
// picture came, went or changed, and what it shows must be, pixel for pixel, the frame composed
// from nothing, through every kind of change a child makes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

std::vector<std::uint32_t> Copy(const Bitmap32View& shown)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(shown.width) * shown.height);
    for (int y = 0; y < shown.height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * shown.width],
                    reinterpret_cast<const std::uint8_t*>(shown.bits) + y * shown.strideBytes,
                    sizeof(std::uint32_t) * shown.width);
    return pixels;
}

void Repaint(TestView& v)
{
    v.Invalidate(FALSE);
    v.UpdateWindow();
}

// What the window shows once the view has forgotten what its frame holds and composed it anew.
std::vector<std::uint32_t> ComposedAnew(ViewHarness& h)
{
    h.View().m_frameRecord = FrameRecord{};
    Repaint(h.View());
    return Copy(h.WindowPixels());
}

// A pixel put straight into the frame the view keeps on its window, behind the view's back: no
// context sees it written, as none would see a fault of the view's own.
void PutInTheFrame(ViewHarness& h, int x, int y, COLORREF colour)
{
    const Bitmap32View frame = h.WindowPixels();
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(frame.bits) +
                                                 std::ptrdiff_t{y} * frame.strideBytes);
    row[x] = 0xFF000000u | (std::uint32_t{GetRValue(colour)} << 16) |
             (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

struct Step {
    const char* what;
    std::function<void(TestView&)> run;
    // The step ends with a repaint of the frame, and nothing drawn over it on the window.
    bool endsWithTheFrame;
};

// Every change of what the frame shows: notes with each of their parts, both scenes, shapes over
// the keyboard, the drawings shown, painted by music and by colour, and back to free play.
const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = {
        {"E with pictures and shape",
         [](TestView& v) { v.PresentNote(4, {.pictures = true, .shape = true, .sound = false}); },
         false},
        {"E again",
         [](TestView& v) { v.PresentNote(4, {.pictures = true, .shape = true, .sound = false}); },
         false},
        {"B's pictures alone",
         [](TestView& v) { v.PresentNote(11, {.pictures = true, .shape = false, .sound = false}); },
         false},
        {"A's shape alone",
         [](TestView& v) { v.PresentNote(9, {.pictures = false, .shape = true, .sound = false}); },
         false},
        {"the moonscape", [](TestView& v) { v.OnBackgroundMoonscape(); }, true},
        {"C# played", [](TestView& v) { v.NoteInput(1); }, false},
        {"a repaint keeps the shape", [](TestView& v) { Repaint(v); }, true},
        {"the seascape", [](TestView& v) { v.OnBackgroundSeascape(); }, true},
        {"Spring shown", [](TestView& v) { v.OnPictureShow(ID_PICTURE_SHOW_FIRST); }, true},
        {"E over the finished drawing",
         [](TestView& v) { v.PresentNote(4, {.pictures = true, .shape = true, .sound = false}); },
         true},
        {"the beetle painted by music",
         [](TestView& v) { v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST + 1); }, true},
        {"three regions painted",
         [](TestView& v) {
             for (int note : {2, 7, 10})
                 v.NoteInput(note);
         },
         true},
        {"Spring painted by colour", [](TestView& v) { v.OnPaintByColor(ID_PAINT_COLOR_FIRST); },
         true},
        {"two clicks",
         [](TestView& v) {
             v.m_selectedNote = 6;
             v.OnLButtonDown(0, CPoint(300, 200));
             v.m_selectedNote = 9;
             v.OnLButtonDown(0, CPoint(700, 420));
         },
         true},
        {"free play again", [](TestView& v) { v.OnNotesPlay(); }, true},
        {"G played", [](TestView& v) { v.NoteInput(7); }, false},
    };
    return steps;
}

struct Client {
    int width, height, screenWidth;
};

// 1024 x 650 puts the shape over the keyboard's top and the drawings under it; 800 x 450 scales
// every picture; 1280 x 1000 leaves room around them all.
const Client kClients[] = {{1024, 650, 1024}, {800, 450, 800}, {1280, 1000, 1280}};

TEST(KeptFrame, EveryRepaintShowsTheFrameComposedFromNothing)
{
    for (const Client& client : kClients) {
        SCOPED_TRACE(testing::Message() << client.width << " x " << client.height);
        ViewHarness h(client.width, client.height, client.screenWidth, Artwork::Program);
        TestView& v = h.View();
        for (const Step& step : Steps()) {
            SCOPED_TRACE(step.what);
            step.run(v);
            const std::vector<std::uint32_t> afterStep = Copy(h.WindowPixels());
            Repaint(v);
            const std::vector<std::uint32_t> repainted = Copy(h.WindowPixels());
            const std::vector<std::uint32_t> anew = ComposedAnew(h);
            EXPECT_TRUE(repainted == anew) << "the repaint after the step";
            if (step.endsWithTheFrame) {
                EXPECT_TRUE(afterStep == anew) << "the step's own repaint";
            }
        }
    }
}

// A note changes only the keyboard, the staff and the shape: the scene around them is left as
// it lies in the kept frame, which a pixel painted there beforehand shows.
TEST(KeptFrame, ANoteComposesOnlyTheAreasItChanges)
{
    ViewHarness h(1024, 650, 1024, Artwork::Program);
    TestView& v = h.View();
    v.PresentNote(4, {.pictures = true, .shape = true, .sound = false});
    const COLORREF marker = RGB(1, 2, 3);
    PutInTheFrame(h, 5, 5, marker);      // the scene, far from every picture
    PutInTheFrame(h, 512, 560, marker);  // under the keyboard

    v.PresentNote(7, {.pictures = true, .shape = true, .sound = false});
    EXPECT_EQ(h.WindowPixel(5, 5), marker);
    EXPECT_NE(h.WindowPixel(512, 560), marker);
}

// A repaint copies to the window only what differs from the frame it holds; whatever else drew on
// the window meanwhile, anywhere, is put right by that same repaint.
TEST(KeptFrame, ARepaintPutsRightWhateverElseDrewOnTheWindow)
{
    ViewHarness h(1024, 650, 1024, Artwork::Program);
    TestView& v = h.View();
    v.PresentNote(4, {.pictures = true, .shape = true, .sound = false});
    Repaint(v);
    const std::vector<std::uint32_t> frame = Copy(h.WindowPixels());
    const COLORREF marker = RGB(1, 2, 3);
    const RECT drawn[] = {{0, 0, 3, 3}, {600, 300, 640, 310}, {1020, 640, 1024, 650}};
    CDC* window = v.GetDC();
    for (const RECT& r : drawn)
        window->FillSolidRect(r, marker);
    v.ReleaseDC(window);
    ASSERT_EQ(h.WindowPixel(1, 1), marker);
    Repaint(v);
    EXPECT_TRUE(Copy(h.WindowPixels()) == frame);
}

// Back to a scene shown before, the frame composed over it then comes back too, and only what
// differs from it is composed: a pixel painted there while it was put away shows again.
TEST(KeptFrame, ASceneComingBackBringsBackTheFrameComposedOverIt)
{
    ViewHarness h(1024, 650, 1024, Artwork::Program);
    TestView& v = h.View();
    v.OnBackgroundMoonscape();
    v.OnBackgroundSeascape();
    const COLORREF seascape = h.WindowPixel(5, 5);
    v.OnBackgroundMoonscape();
    ASSERT_NE(h.WindowPixel(5, 5), seascape);
    CBitmap* previous = v.m_backDC.SelectObject(&v.m_otherSceneBitmap);
    const COLORREF marker = RGB(1, 2, 3);
    v.m_backDC.SetPixel(5, 5, marker);
    v.m_backDC.SelectObject(previous);

    v.OnBackgroundSeascape();
    EXPECT_EQ(h.WindowPixel(5, 5), marker);
    v.m_frameRecord = FrameRecord{};
    Repaint(v);
    EXPECT_EQ(h.WindowPixel(5, 5), seascape);
}

// The frame of the scene shown is the window's own: until a change of scene needs a frame to keep
// the one going away, the view makes no other.
TEST(KeptFrame, TheWindowHoldsTheOnlyFrameUntilASceneChanges)
{
    ViewHarness h(1024, 650, 1024, Artwork::Program);
    TestView& v = h.View();
    v.PresentNote(4, {.pictures = true, .shape = true, .sound = false});
    Repaint(v);
    EXPECT_EQ(v.m_otherSceneBitmap.m_hObject, nullptr);
    v.OnBackgroundMoonscape();
    EXPECT_NE(v.m_otherSceneBitmap.m_hObject, nullptr);
}

// A shape drawn onto the window belongs to no layer the frame records: when its scene's frame is
// put away with the shape still on it, the shape is composed away when that frame comes back.
TEST(KeptFrame, WhatWasDrawnOnTheWindowGoesWhenItsSceneComesBack)
{
    for (const bool sceneKeptBefore : {false, true}) {
        SCOPED_TRACE(sceneKeptBefore ? "a frame kept for the other scene" : "the first change");
        ViewHarness h(1024, 650, 1024, Artwork::Program);
        TestView& v = h.View();
        if (sceneKeptBefore) {
            v.OnBackgroundMoonscape();
            v.OnBackgroundSeascape();
        }
        v.PresentNote(4, {.pictures = true, .shape = true, .sound = false});
        v.OnBackgroundMoonscape();
        v.OnBackgroundSeascape();
        const std::vector<std::uint32_t> shown = Copy(h.WindowPixels());
        EXPECT_TRUE(shown == ComposedAnew(h));
    }
}

}  // namespace
