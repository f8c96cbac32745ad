// Note presentation and the two note activities: what each flag of PresentNote shows and sounds,
// the guessed note's range, and the praise sequence with its timing.
#include <gtest/gtest.h>

#include "imaging/NoteTables.h"
#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

using view_fixtures::ColourOf;

// Where the pictures lie on a 1024 x 650 client of a 1024-wide screen.
constexpr POINT kKeyboardCentre = {434 + 78, 503 + 65};
constexpr POINT kStaffCentre = {732 + 138, 506 + 64};
constexpr POINT kShapeCentre = {256 + 256, 3 + 256};
constexpr POINT kShapeCorner = {256 + 4, 3 + 4};  // pure black in the shape: the scene shows

constexpr int kE = 4;

// A 15-bit value that draws the given note.
constexpr int DrawOf(int note) { return note * 2731; }

struct Screen {
    COLORREF keyboard, staff, shape;
};

Screen Shown(const ViewHarness& h)
{
    return {h.WindowPixel(kKeyboardCentre.x, kKeyboardCentre.y),
            h.WindowPixel(kStaffCentre.x, kStaffCentre.y),
            h.WindowPixel(kShapeCentre.x, kShapeCentre.y)};
}

TEST(PresentNote, EachFlagDoesItsOwnPart)
{
    struct FlagCase {
        bool pictures, shape, sound;
    };
    const COLORREF scene = ColourOf(IDB_SEASCAPE);
    const COLORREF blankKeyboard = ColourOf(KeyboardBitmapIds[0]);
    const COLORREF blankStaff = ColourOf(StaffBitmapIds[0]);
    const COLORREF keyboardE = ColourOf(KeyboardBitmapIds[kE + 1]);
    const COLORREF staffE = ColourOf(StaffBitmapIds[kE + 1]);
    const COLORREF shapeE = ColourOf(ShapeBitmapIds[kE]);

    for (int bits = 0; bits < 8; ++bits) {
        const FlagCase c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE(testing::Message()
                     << "pictures " << c.pictures << " shape " << c.shape << " sound " << c.sound);
        ViewHarness h;
        TestView& v = h.View();
        const int repaints = v.m_repaints;
        v.PresentNote(kE, {.pictures = c.pictures, .shape = c.shape, .sound = c.sound});

        // Sound: one new sound in flight, the note's own.
        ASSERT_EQ(v.m_activeSounds.GetSize(), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(v.m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(kE));
            EXPECT_TRUE(v.m_activeSounds[0].IsPlaying());
        }
        // The shape repaints the scene once, then lands on the window through its mask.
        EXPECT_EQ(v.m_repaints - repaints, c.shape ? 1 : 0);
        const Screen now = Shown(h);
        const bool newPicturesShown = c.pictures && c.shape;
        EXPECT_EQ(now.keyboard, newPicturesShown ? keyboardE : blankKeyboard);
        EXPECT_EQ(now.staff, newPicturesShown ? staffE : blankStaff);
        EXPECT_EQ(now.shape, c.shape ? shapeE : scene);
        EXPECT_EQ(h.WindowPixel(kShapeCorner.x, kShapeCorner.y), scene);

        // Loaded pictures wait for the next repaint; in free play that repaint keeps the shape.
        v.Invalidate(FALSE);
        v.UpdateWindow();
        const Screen later = Shown(h);
        EXPECT_EQ(later.keyboard, c.pictures ? keyboardE : blankKeyboard);
        EXPECT_EQ(later.staff, c.pictures ? staffE : blankStaff);
        EXPECT_EQ(later.shape, c.shape ? shapeE : scene);
    }
}

TEST(PresentNote, ValuesThatAreNoNoteShowAndSoundNothing)
{
    ViewHarness h;
    TestView& v = h.View();
    const int repaints = v.m_repaints;
    for (int value : {-1, 12, 299})
        v.PresentNote(value, kWholeNote);
    EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
    EXPECT_EQ(v.m_repaints, repaints);
    EXPECT_EQ(Shown(h).keyboard, ColourOf(KeyboardBitmapIds[0]));
}

TEST(GuessNotes, TheFifteenBitValueChoosesAmongTwelveNotes)
{
    const std::pair<int, int> cases[] = {{0, 0},      {2730, 0},   {2731, 1},  {16384, 6},
                                         {30037, 10}, {30038, 11}, {32767, 11}};
    for (const auto& [r, note] : cases) {
        SCOPED_TRACE(testing::Message() << "r = " << r);
        TestClock clock;
        TestRandom random({r});
        ViewHarness h;
        h.View().OnNotesGuess();
        EXPECT_EQ(h.View().m_guess.target, note);
        EXPECT_EQ(h.View().m_phase, PhaseAwait);
        // The note chosen is presented: heard and its shape shown.
        ASSERT_EQ(h.View().m_activeSounds.GetSize(), 1);
        EXPECT_EQ(h.View().m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(note));
        EXPECT_EQ(Shown(h).shape, ColourOf(ShapeBitmapIds[note]));
    }
}

TEST(GuessNotes, ARightGuessIsShownPraisedAndFollowedByANewNote)
{
    TestClock clock;
    TestRandom random({DrawOf(7), DrawOf(2)});  // G, then D
    ViewHarness h;
    TestView& v = h.View();
    v.OnNotesGuess();
    ASSERT_EQ(v.m_guess.target, 7);
    ASSERT_EQ(v.m_activeSounds.GetSize(), 1);

    // A wrong note is neither sounded nor shown.
    v.OnNoteCommand(ID_NOTE_E);
    EXPECT_EQ(v.m_activeSounds.GetSize(), 1);
    EXPECT_EQ(v.m_phase, PhaseAwait);
    EXPECT_TRUE(clock.m_sleeps.empty());

    // What the child has heard and seen at each pause of the praise.
    struct AtPause {
        int sounds;
        COLORREF shape;
        std::string lastSoundLoaded;
    };
    std::vector<AtPause> pauses;
    clock.m_onSleep = [&](int) {
        pauses.push_back(
            {static_cast<int>(v.m_activeSounds.GetSize()), Shown(h).shape, h.LastSoundLoaded()});
    };
    v.OnNoteCommand(ID_NOTE_G);
    EXPECT_EQ(clock.m_sleeps, (std::vector<int>{500, 500}));
    ASSERT_EQ(pauses.size(), 2u);
    // First pause: the right note is sounding and shown, the praise not yet spoken.
    EXPECT_EQ(pauses[0].sounds, 2);
    EXPECT_EQ(pauses[0].shape, ColourOf(ShapeBitmapIds[7]));
    EXPECT_EQ(pauses[0].lastSoundLoaded, "G");
    // Second pause: "Wow" has been spoken since, and no new note has come.
    EXPECT_EQ(pauses[1].sounds, 2);
    EXPECT_EQ(pauses[1].lastSoundLoaded, "Wow.wav");
    EXPECT_EQ(v.m_phase, PhaseAdvance);
    EXPECT_EQ(v.m_guess.target, 7);

    // The next message's step chooses and presents the next note.
    clock.m_onSleep = nullptr;
    v.StepActivity();
    EXPECT_EQ(v.m_guess.target, 2);
    EXPECT_EQ(v.m_phase, PhaseAwait);
    EXPECT_EQ(v.m_activeSounds.GetSize(), 3);
    EXPECT_EQ(Shown(h).shape, ColourOf(ShapeBitmapIds[2]));
}

TEST(GuessNotes, GuessingAgainStartsOverWithANewNote)
{
    TestClock clock;
    TestRandom random({DrawOf(5), DrawOf(9)});
    ViewHarness h;
    h.View().OnNotesGuess();
    ASSERT_EQ(h.View().m_guess.target, 5);
    h.View().OnNotesGuess();
    EXPECT_EQ(h.View().m_guess.target, 9);
    EXPECT_EQ(h.View().m_phase, PhaseAwait);
    EXPECT_TRUE(clock.m_sleeps.empty());
}

}  // namespace
