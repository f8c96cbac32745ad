// A click on the view paints only in Paint By Color. In every other activity the child's clicks
// (a toddler clicks everywhere) change nothing: no fill, no sound, no event in the tune.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

// On the drawing of the 1024 x 650 client, where Paint By Color fills the region under it.
const CPoint kOnTheDrawing(500, 200);

// What a click might disturb, taken before and after it. The defaulted comparison covers all five
// fields, so a field added here joins the "nothing changed" check by itself.
struct Seen {
    int sounds;
    int tuneEvents;
    int eventIndex;
    std::string lastSoundLoaded;
    std::vector<std::uint32_t> window;
    bool operator==(const Seen&) const = default;
};

// The pixels are copied into a vector of their own, so the picture taken before the click stays as
// it was when the window is painted again.
Seen Look(const ViewHarness& h, TestView& v)
{
    const Bitmap32View pixels = h.WindowPixels();
    std::vector<std::uint32_t> window;
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are strideBytes apart, which need not equal the width in pixels, so the step is
        // taken in bytes and only width pixels of a row are kept.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels.bits) + y * pixels.strideBytes);
        window.insert(window.end(), row, row + pixels.width);
    }
    return {static_cast<int>(v.m_activeSounds.GetSize()),
            static_cast<int>(v.m_tunePlaying.tune.GetSize()), v.m_tunePlaying.eventIndex,
            h.LastSoundLoaded(), std::move(window)};
}

TEST(ClicksOutsidePaintByColor, ChangeNothingInAnyOtherActivity)
{
    // One less than the range's length, so that first id plus kNoTune is still the last command of
    // the range and not the one after it.
    constexpr UINT kNoTune = kRunTimeRangeLength - 1;
    struct Activity {
        const char* name;
        std::function<void(TestView&)> enter;
        bool clickPaints;
    };
    // The first activity is the control: the same click at the same point does paint there, so an
    // unchanged window in the others cannot come from a click that missed the drawing.
    const Activity activities[] = {
        {"Paint By Color, where a click paints",
         [](TestView& v) { v.OnPaintByColor(ID_PAINT_COLOR_FIRST); }, true},
        {"free play", [](TestView& v) { v.OnNotesPlay(); }, false},
        {"Notes > Guess, awaiting the note", [](TestView& v) { v.OnNotesGuess(); }, false},
        {"Tunes > Play, ended", [](TestView& v) { v.OnTunesPlay(ID_TUNE_PLAY_FIRST + kNoTune); },
         false},
        {"Tunes > Learn", [](TestView& v) { v.OnTunesLearn(ID_TUNE_LEARN_FIRST + kNoTune); },
         false},
        {"recording a tune", [](TestView& v) { v.OnRecord(); }, false},
        {"Paint By Music, with the drawing on screen",
         [](TestView& v) { v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST); }, false},
        {"Picture > Show", [](TestView& v) { v.OnPictureShow(ID_PICTURE_SHOW_FIRST); }, false},
    };
    for (const Activity& activity : activities) {
        SCOPED_TRACE(activity.name);
        // The clock and the random draw stand before the harness is made, because the view already
        // reads the clock while it is being constructed.
        TestClock clock;
        TestRandom random({2 * 2731});  // D
        ViewHarness h;
        TestView& v = h.View();
        activity.enter(v);
        // Sent before the first look, so that whatever the key itself plays or records counts as
        // "before" and only the click is measured.
        v.OnNoteCommand(ID_NOTE_A);  // the colour a click would paint with
        const Seen before = Look(h, v);

        v.OnLButtonDown(MK_LBUTTON, kOnTheDrawing);

        const Seen after = Look(h, v);
        if (activity.clickPaints) {
            EXPECT_NE(after.window, before.window) << "the region was filled";
            EXPECT_EQ(after.sounds, before.sounds + 1);
            EXPECT_EQ(after.lastSoundLoaded, "A");
            // A fill goes into the tune as an event too, so an unchanged count elsewhere means
            // that no fill was recorded.
            EXPECT_EQ(after.tuneEvents, before.tuneEvents + 1);
        } else {
            EXPECT_TRUE(after == before)
                << "sounds " << before.sounds << " -> " << after.sounds << ", tune events "
                << before.tuneEvents << " -> " << after.tuneEvents << ", window "
                << (after.window == before.window ? "unchanged" : "changed");
        }
        EXPECT_TRUE(h.Dialogs().Requests().empty());
    }
}

}  // namespace
