// The activity state machine: which activity and phase each command, Play, Stop and the steps
// lead to; the note keys; and the update rules of every item the view handles.
#include <functional>

#include <gtest/gtest.h>

#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

using Setup = std::function<void(TestView&)>;

// Replaces the tune and leaves the replay position alone. Values stay within 0 to 11, and the
// pauses are 0, so a replay can run to its end without the test moving the clock.
void GiveTune(TestView& v, int events)
{
    v.m_tunePlaying.tune.RemoveAll();
    for (int i = 0; i < events; ++i)
        v.m_tunePlaying.tune.Add(TuneEvent{i % 12, 0});
}

// Runs steps until the machine has nothing pending (bounded, so a fault cannot hang the suite).
void StepUntilIdle(TestView& v)
{
    // Does not look for idleness but takes all 400 steps, which is ample for the few events these
    // tests use. Steps after the end must change nothing, and a test below checks that.
    for (int i = 0; i < 400; ++i)
        v.StepActivity();
}

// One row of the state table: arrange prepares a fresh view, act is what is being tested, and the
// four numbers are the state right after act. The saved pair is the activity and phase that a
// replay or Stop goes back to.
struct Transition {
    const char* name;
    Setup arrange;
    Setup act;
    int mode, phase, savedMode, savedPhase;
    // Optional, and run last, so it may step the machine further without disturbing the four
    // comparisons.
    Setup extraCheck = nullptr;
};

// The clock and the random source come before the harness, so they are in place before the view is
// made and outlive it. Reordering the members would break that.
class ActivityMachine : public testing::Test {
protected:
    TestClock m_clock;
    // The number is 8192, a quarter of 32768, and a quarter of the way through twelve notes is
    // note 3. The guessing row relies on it when it expects 3 as its target.
    TestRandom m_random{{3 * 32768 / 12}};  // always D#
    ViewHarness m_harness;
};

TEST_F(ActivityMachine, CommandsPlayAndStopLeadToTheirActivityAndPhase)
{
    const Transition cases[] = {
        {"Notes > Play keeps the phase",
         [](TestView& v) {
             // Sets the state directly instead of through a command, so the saved pair keeps its
             // starting value. OnNotesPlay then changes the activity and leaves the waiting phase
             // as it was.
             v.m_mode = GuessNotes;
             v.m_phase = PhaseAwait;
         },
         [](TestView& v) { v.OnNotesPlay(); }, PlayNotes, PhaseAwait, PlayNotes, PhaseNone},
        {"Notes > Guess chooses a note and waits", [](TestView&) {},
         [](TestView& v) { v.OnNotesGuess(); }, GuessNotes, PhaseAwait, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_guess.target, 3); }},
        {"Picture > Show", [](TestView&) {},
         [](TestView& v) { v.OnPictureShow(ID_PICTURE_SHOW_FIRST + 1); }, ShowPicture, PhaseAdvance,
         PlayNotes, PhaseNone,
         [](TestView& v) {
             EXPECT_EQ(v.m_drawing.picture, 1);
             // Showing a picture switches the background as well; 163 is the id for which the
             // update table below expects Moonscape to be checked.
             EXPECT_EQ(v.m_backgroundId, 163);
         }},
        {"Paint By Music empties the tune",
         [](TestView& v) {
             // Leaves both events and the replay flag behind, so the row shows that starting a
             // painting clears them.
             GiveTune(v, 3);
             v.m_tunePlaying.afterReplay = true;
         },
         [](TestView& v) { v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST); }, PaintByMusic, PhaseAdvance,
         PlayNotes, PhaseNone,
         [](TestView& v) {
             EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 0);
             EXPECT_FALSE(v.m_tunePlaying.afterReplay);
             EXPECT_EQ(v.m_tunePlaying.eventIndex, 0);
         }},
        {"Paint By Color empties the tune", [](TestView& v) { GiveTune(v, 3); },
         [](TestView& v) { v.OnPaintByColor(ID_PAINT_COLOR_FIRST + 1); }, PaintByColor,
         PhaseAdvance, PlayNotes, PhaseNone,
         [](TestView& v) {
             EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 0);
             // The picture is the command's id minus the first id of its range, here 1.
             EXPECT_EQ(v.m_drawing.picture, 1);
         }},
        {"A picture item past the two pictures changes nothing",
         [](TestView& v) {
             v.m_mode = GuessNotes;
             v.m_phase = PhaseAwait;
         },
         [](TestView& v) {
             // The two pictures have indexes 0 and 1, so first + 2 is the nearest id out of range.
             // All three commands run in turn, and none may touch the activity, the phase or the
             // background.
             v.OnPictureShow(ID_PICTURE_SHOW_FIRST + 2);
             v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST + 2);
             v.OnPaintByColor(ID_PAINT_COLOR_FIRST + 2);
         },
         GuessNotes, PhaseAwait, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_backgroundId, 148); }},
        {"Record starts a recording with an empty tune",
         [](TestView& v) {
             // A phase left over from an earlier activity. Record sets the activity and empties
             // the tune, but the phase stays as it is.
             v.m_phase = PhaseAwait;
             GiveTune(v, 2);
         },
         [](TestView& v) { v.OnRecord(); }, RecordTune, PhaseAwait, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 0); }},
        {"Record again ends the recording and keeps the tune",
         [](TestView& v) {
             // In this activity the same command works as a switch: it goes back to free play with
             // the events kept.
             v.m_mode = RecordTune;
             GiveTune(v, 2);
         },
         [](TestView& v) { v.OnRecord(); }, PlayNotes, PhaseNone, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 2); }},
        {"Play with an empty painting returns at the first step",
         [](TestView& v) { v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST); },
         [](TestView& v) { v.OnPlay(); }, PaintByMusic, PhaseAdvance, PaintByMusic, PhaseAdvance,
         [](TestView& v) { EXPECT_TRUE(v.m_tunePlaying.afterReplay); }},
        {"Play while recording replays, then the recording is over",
         [](TestView& v) {
             // Play saves free play here and not the recording, so when the three events are over
             // the machine lands in PlayNotes and does not record on.
             v.m_mode = RecordTune;
             GiveTune(v, 3);
         },
         [](TestView& v) {
             v.OnPlay();
             StepUntilIdle(v);
         },
         PlayNotes, PhaseNone, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_tunePlaying.eventIndex, 3); }},
        {"Play replays the first event at once",
         [](TestView& v) {
             v.m_mode = PlayNotes;
             GiveTune(v, 3);
         },
         [](TestView& v) { v.OnPlay(); }, ReplayTune, PhaseReplay, PlayNotes, PhaseNone,
         [](TestView& v) {
             // No step is run by the test, so OnPlay itself has played the first event and moved
             // the index to 1.
             EXPECT_EQ(v.m_tunePlaying.eventIndex, 1);
             EXPECT_EQ(v.m_tunePlaying.replayEnd, 0);
         }},
        {"Stop during a replay returns at once and the replay does not resume",
         [](TestView& v) {
             // A state other than the starting one, so that the row can tell a real return to the
             // saved pair from a reset to free play.
             v.m_mode = GuessNotes;
             v.m_phase = PhaseAwait;
             GiveTune(v, 5);
             v.OnPlay();
         },
         [](TestView& v) {
             v.OnStop();
             // The steps after Stop would play the other four events if the replay were still
             // alive; the index must stay at 1.
             StepUntilIdle(v);
         },
         GuessNotes, PhaseAwait, GuessNotes, PhaseAwait,
         [](TestView& v) { EXPECT_EQ(v.m_tunePlaying.eventIndex, 1); }},
        {"Notes > Play interrupts a replay and leaves the phase",
         [](TestView& v) {
             GiveTune(v, 5);
             v.OnPlay();
         },
         [](TestView& v) {
             // Changes the activity but not the phase, which leaves PlayNotes with PhaseReplay.
             // That pair must have no work to do, so the steps leave the index at 1.
             // StepWithNothingPendingChangesNothing checks the same pair.
             v.OnNotesPlay();
             StepUntilIdle(v);
         },
         PlayNotes, PhaseReplay, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_tunePlaying.eventIndex, 1); }},
        {"Record interrupts a replay and leaves the phase",
         [](TestView& v) {
             GiveTune(v, 5);
             v.OnPlay();
         },
         [](TestView& v) {
             // Also leaves PhaseReplay behind. The steps that follow must neither go on with the
             // replay nor add to the tune just emptied.
             v.OnRecord();
             StepUntilIdle(v);
         },
         RecordTune, PhaseReplay, PlayNotes, PhaseNone,
         [](TestView& v) { EXPECT_EQ(v.m_tunePlaying.tune.GetSize(), 0); }},
        {"Play during a painting replay starts it again and then returns to the painting",
         [](TestView& v) {
             v.OnPaintByMusic(ID_PAINT_MUSIC_FIRST);
             // Four notes give the painting events to replay. The replay is already running when
             // act presses Play again.
             for (int n = 0; n < 4; ++n)
                 v.NoteInput(n);
             v.OnPlay();
         },
         [](TestView& v) { v.OnPlay(); }, ReplayPainting, PhaseReplay, PaintByMusic, PhaseAdvance,
         [](TestView& v) {
             // The second Play must not save ReplayPainting as the activity to go back to, or the
             // end of the replay would lead into the replay itself. The saved pair therefore still
             // names the painting, and the steps end there.
             EXPECT_EQ(v.m_tunePlaying.eventIndex, 1) << "from the first fill";
             StepUntilIdle(v);
             EXPECT_EQ(v.m_mode, PaintByMusic);
             EXPECT_EQ(v.m_phase, PhaseAdvance);
         }},
        {"A note during a tune only selects its button",
         [](TestView& v) {
             v.m_mode = PlayTune;
             v.m_phase = PhaseAwait;
             GiveTune(v, 2);
             // Both events count as played, so the tune is at its end and waiting.
             v.m_tunePlaying.eventIndex = 2;
         },
         [](TestView& v) { v.OnNoteCommand(ID_NOTE_E); }, PlayTune, PhaseAwait, PlayNotes,
         PhaseNone,
         [](TestView& v) {
             EXPECT_EQ(v.m_selectedNote, 4);
             // Counting the active sounds shows that the note was not played; the button is
             // selected all the same.
             EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
             EXPECT_EQ(v.m_tunePlaying.eventIndex, 2);
         }},
        {"Stop abandons a tune in progress for the activity saved by the last Play",
         [](TestView& v) {
             // Enters the tune without OnPlay, so the saved pair still has its starting value, and
             // that is where Stop leads.
             v.m_mode = PlayTune;
             v.m_phase = PhaseAdvance;
             GiveTune(v, 4);
         },
         [](TestView& v) { v.OnStop(); }, PlayNotes, PhaseNone, PlayNotes, PhaseNone},
        {"A wrong guess is ignored without a sound",
         [](TestView& v) {
             v.m_mode = GuessNotes;
             v.m_phase = PhaseAwait;
             // E is note 4, one above the target, so the guess is wrong. The machine goes on
             // waiting in the same phase.
             v.m_guess.target = 3;
         },
         [](TestView& v) { v.OnNoteCommand(ID_NOTE_E); }, GuessNotes, PhaseAwait, PlayNotes,
         PhaseNone, [](TestView& v) { EXPECT_EQ(v.m_activeSounds.GetSize(), 0); }},
        {"A note in Paint By Color chooses the colour and plays nothing",
         [](TestView& v) { v.OnPaintByColor(ID_PAINT_COLOR_FIRST); },
         [](TestView& v) { v.OnNoteCommand(ID_NOTE_G); }, PaintByColor, PhaseAdvance, PlayNotes,
         PhaseNone,
         [](TestView& v) {
             // The selected note serves as the colour in this activity, so it changes although
             // nothing sounds.
             EXPECT_EQ(v.m_selectedNote, 7);
             EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
         }},
    };
    for (const Transition& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has a harness of its own, so no state passes from one row to the next; the
        // fixture's harness is not used here.
        ViewHarness harness;
        TestView& v = harness.View();
        c.arrange(v);
        c.act(v);
        EXPECT_EQ(v.m_mode, c.mode);
        EXPECT_EQ(v.m_phase, c.phase);
        EXPECT_EQ(v.m_savedMode, c.savedMode);
        EXPECT_EQ(v.m_savedPhase, c.savedPhase);
        if (c.extraCheck)
            c.extraCheck(v);
    }
}

TEST_F(ActivityMachine, FunctionKeysPlayTheirNotesOnceAndRepeatsAreIgnored)
{
    TestView& v = m_harness.View();
    // Bit 14 of the flags that come with a Windows key message: the key was already down, so the
    // message is an automatic repeat.
    constexpr UINT kRepeat = 0x4000;
    struct KeyCase {
        // One key message and the note it must select. The system flag chooses between the two
        // handlers.
        UINT key;
        bool system;
        UINT flags;
        int selected;  // -1: the key is not a note
    };
    // F1 to F12 have the codes 112 to 123, and the note is the code minus 112, so 116 gives 4. 111
    // and 124 are the neighbours just outside. Windows reports F10, code 121, as a system key, so
    // it must work through both handlers, while F5 as a system key is no note.
    const KeyCase cases[] = {
        {112, false, 0, 0},       {116, false, 0, 4},  {121, false, 0, 9},
        {123, false, 0, 11},      {121, true, 0, 9},   {112, false, kRepeat, -1},
        {121, true, kRepeat, -1}, {111, false, 0, -1}, {124, false, 0, -1},
        {116, true, 0, -1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << c.key << (c.system ? " (system)" : "") << " flags " << c.flags);
        // None of the keys in the table selects note 1, so a selection that did not change can be
        // told from one that did.
        v.m_selectedNote = 1;
        // The rows share one view and the sounds of earlier rows may still be in its list, so the
        // check is on the difference: one more for a note, none otherwise.
        const int soundsBefore = static_cast<int>(v.m_activeSounds.GetSize());
        if (c.system)
            v.OnSysKeyDown(c.key, 1, c.flags);
        else
            v.OnKeyDown(c.key, 1, c.flags);
        const bool played = c.selected >= 0;
        EXPECT_EQ(v.m_selectedNote, played ? c.selected : 1);
        EXPECT_EQ(static_cast<int>(v.m_activeSounds.GetSize()), soundsBefore + (played ? 1 : 0));
    }
}

// One menu or toolbar item in one state, with what its update handler must report.
struct UpdateCase {
    const char* name;
    Setup arrange;
    UINT id;
    int enabled;  // -1: left to the framework
    int checked;  // -1: not touched
};

TEST_F(ActivityMachine, UpdateRulesFollowTheState)
{
    // Makes an arrange step that sets nothing but the activity and the phase. The returned
    // function captures both by value, because it runs after this call has ended.
    auto mode = [](ActivityMode m, ActivityPhase p = PhaseNone) {
        return [m, p](TestView& v) {
            v.m_mode = m;
            v.m_phase = p;
        };
    };
    // Play needs events in the tune or one of the two paintings. Stop needs a replay in progress
    // or a tune that is advancing, so waiting at the tune's end or learning does not enable it.
    const UpdateCase cases[] = {
        {"Notes > Play checked in free play", mode(PlayNotes), ID_NOTES_PLAY, -1, 1},
        {"Notes > Play unchecked when guessing", mode(GuessNotes), ID_NOTES_PLAY, -1, 0},
        {"Notes > Guess checked when guessing", mode(GuessNotes, PhaseAwait), ID_NOTES_GUESS, -1,
         1},
        {"Notes > Guess unchecked in free play", mode(PlayNotes), ID_NOTES_GUESS, -1, 0},
        {"Play disabled without a tune", mode(PlayNotes), ID_PLAY, 0, -1},
        {"Play enabled with a tune", [](TestView& v) { GiveTune(v, 1); }, ID_PLAY, 1, -1},
        {"Play enabled painting by music", mode(PaintByMusic, PhaseAdvance), ID_PLAY, 1, -1},
        {"Play enabled painting by colour", mode(PaintByColor, PhaseAdvance), ID_PLAY, 1, -1},
        {"Play disabled on a finished picture", mode(ShowPicture, PhaseAdvance), ID_PLAY, 0, -1},
        {"Stop enabled during a replay", mode(PlayNotes, PhaseReplay), ID_STOP, 1, -1},
        {"Stop enabled while a tune plays", mode(PlayTune, PhaseAdvance), ID_STOP, 1, -1},
        {"Stop disabled after the tune", mode(PlayTune, PhaseAwait), ID_STOP, 0, -1},
        {"Stop disabled when learning", mode(LearnTune, PhaseAdvance), ID_STOP, 0, -1},
        {"Stop disabled in free play", mode(PlayNotes), ID_STOP, 0, -1},
        {"Record checked when recording", mode(RecordTune), ID_TUNE_RECORD, -1, 1},
        {"Record unchecked otherwise", mode(PlayNotes), ID_TUNE_RECORD, -1, 0},
        {"Save disabled without a tune", mode(RecordTune), ID_TUNE_SAVE, 0, -1},
        {"Save enabled with a tune", [](TestView& v) { GiveTune(v, 2); }, ID_TUNE_SAVE, 1, -1},
        {"Tune item checked while it plays",
         [](TestView& v) {
             // The item ids are a base plus an index: 1001 is the Play item of tune 1, 2002 the
             // Learn item of tune 2 and 3001 the Show item of picture 1.
             v.m_mode = PlayTune;
             v.m_tunePlaying.tuneIndex = 1;
         },
         1001, -1, 1},
        {"Other tune item unchecked",
         [](TestView& v) {
             v.m_mode = PlayTune;
             v.m_tunePlaying.tuneIndex = 1;
         },
         1000, -1, 0},
        {"Play item unchecked while learning it",
         [](TestView& v) {
             // The index matches the item, but the activity does not. The Play and Learn items
             // share one index, so the rule has to compare both.
             v.m_mode = LearnTune;
             v.m_tunePlaying.tuneIndex = 1;
         },
         1001, -1, 0},
        {"Learn item checked while learnt",
         [](TestView& v) {
             v.m_mode = LearnTune;
             v.m_tunePlaying.tuneIndex = 2;
         },
         2002, -1, 1},
        {"Show item checked on its picture",
         [](TestView& v) {
             v.m_mode = ShowPicture;
             v.m_drawing.picture = 1;
         },
         3001, -1, 1},
        {"Show item unchecked while painting that picture",
         [](TestView& v) {
             // The picture number is likewise shared by showing and painting, so it alone must not
             // check the Show item.
             v.m_mode = PaintByMusic;
             v.m_drawing.picture = 1;
         },
         3001, -1, 0},
        {"Paint By Music item checked on its picture",
         [](TestView& v) {
             v.m_mode = PaintByMusic;
             v.m_drawing.picture = 0;
         },
         4000, -1, 1},
        {"Paint By Music item unchecked on the other picture",
         [](TestView& v) {
             v.m_mode = PaintByMusic;
             v.m_drawing.picture = 0;
         },
         4001, -1, 0},
        {"Paint By Color item checked on its picture",
         [](TestView& v) {
             v.m_mode = PaintByColor;
             v.m_drawing.picture = 1;
         },
         5001, -1, 1},
        {"Paint By Color item unchecked during its replay",
         [](TestView& v) {
             // Although the picture is the same, the item loses its mark as long as the painting
             // is being replayed.
             v.m_mode = ReplayPainting;
             v.m_drawing.picture = 1;
         },
         5001, -1, 0},
        {"The selected note's button checked", [](TestView& v) { v.m_selectedNote = 11; },
         ID_NOTE_B, -1, 1},
        {"Another note's button unchecked", [](TestView& v) { v.m_selectedNote = 11; }, ID_NOTE_AS,
         -1, 0},
        {"The English voice checked", [](TestView&) {}, ID_VOICE_ENGLISH, -1, 1},
        {"Moonscape checked when chosen", [](TestView& v) { v.m_backgroundId = 163; },
         ID_BACKGROUND_MOONSCAPE, -1, 1},
        {"Seascape unchecked then", [](TestView& v) { v.m_backgroundId = 163; },
         ID_BACKGROUND_SEASCAPE, -1, 0},
        {"Seascape checked at the start", [](TestView&) {}, ID_BACKGROUND_SEASCAPE, -1, 1},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewHarness harness;
        c.arrange(harness.View());
        // The probe records what the handler calls; a value still at -1 means that the handler
        // left that side alone, and the table expects exactly this in many rows.
        const CmdUIProbe probe = harness.Update(c.id);
        EXPECT_EQ(probe.m_enabled, c.enabled);
        EXPECT_EQ(probe.m_checked, c.checked);
    }
}

TEST_F(ActivityMachine, StepWithNothingPendingChangesNothing)
{
    // Every activity in every phase that has no work: the step leaves the whole state alone.
    const std::pair<ActivityMode, ActivityPhase> idle[] = {
        {PlayNotes, PhaseNone},       {PlayNotes, PhaseReplay},     {GuessNotes, PhaseAwait},
        {PlayTune, PhaseAwait},       {LearnTune, PhaseAwait},      {RecordTune, PhaseNone},
        {PaintByMusic, PhaseAdvance}, {PaintByColor, PhaseAdvance}, {ShowPicture, PhaseAdvance},
        {ReplayPainting, PhaseNone},  {ReplayTune, PhaseAdvance},
    };
    TestView& v = m_harness.View();
    // With events present, a step that wrongly took up a replay would have something to play and
    // would be noticed.
    GiveTune(v, 3);
    for (const auto& [mode, phase] : idle) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " phase " << phase);
        v.m_mode = mode;
        v.m_phase = phase;
        // Set again for each pair, in the middle of the tune, so there are events left and any
        // progress would move the index.
        v.m_tunePlaying.eventIndex = 1;
        // Taken before the step because the view is shared by the pairs. The step must not ask for
        // a repaint either, or an idle view would keep redrawing.
        const int repaints = v.m_repaints;
        v.StepActivity();
        EXPECT_EQ(v.m_mode, mode);
        EXPECT_EQ(v.m_phase, phase);
        EXPECT_EQ(v.m_tunePlaying.eventIndex, 1);
        EXPECT_EQ(v.m_repaints, repaints);
        EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
    }
}

}  // namespace
