// The tune activities on a view of their own with a clock that stands still except when the
// program sleeps: the pauses a tune makes, what a learn waits for, what a recording measures,
// and saving and deleting tunes in the Tunes folder beside the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "catalog/MediaPaths.h"
#include "catalog/ProgramFolder.h"
#include "catalog/TuneFolders.h"
#include "imaging/NoteTables.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/framework/Menu.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/OwnProgramFolder.h"
#include "tests/support/TuneEvents.h"
#include "tests/view/fixtures/ViewHarness.h"
#include "view/TuneMenus.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tune files of this test alone in the Tunes folder beside the test program (other tests may run
// beside it), removed again at the end.
class TuneFolder {
public:
    TuneFolder() { fs::create_directories(Folder()); }
    ~TuneFolder()
    {
        std::error_code ignored;
        for (const std::string& title : m_titles)
            fs::remove(TunePath(title), ignored);
    }
    static std::string Folder() { return GetProgramFolder() + "Tunes"; }
    // A title no other test process uses.
    std::string Title(const std::string& name)
    {
        m_titles.push_back(name + "-" + std::to_string(::getpid()));
        return m_titles.back();
    }
    std::string Write(const std::string& name, const std::vector<TuneEvent>& events)
    {
        const std::string title = Title(name);
        const auto bytes = EventBytes(events);
        std::ofstream(TunePath(title), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return title;
    }

private:
    std::vector<std::string> m_titles;
};

const std::vector<TuneEvent> kThreeNotes = {{0, 500}, {4, 250}, {7, 0}};

class TuneActivities : public testing::Test {
protected:
    TestView& View() { return m_harness.View(); }

    // Lists the title as the view's first tune, as the initial update would have.
    void ListTune(const std::string& title) { View().m_tuneNames = {title}; }

    void StartPlay(const std::vector<TuneEvent>& events)
    {
        ListTune(m_tunes.Write("Play", events));
        View().OnTunesPlay(ID_TUNE_PLAY_FIRST);
    }
    void StartLearn(const std::vector<TuneEvent>& events)
    {
        ListTune(m_tunes.Write("Learn", events));
        View().OnTunesLearn(ID_TUNE_LEARN_FIRST);
    }
    std::vector<int> SleepsDuring(const std::function<void()>& act)
    {
        m_clock.m_sleeps.clear();
        act();
        return m_clock.m_sleeps;
    }
    int Sounds() { return static_cast<int>(View().m_activeSounds.GetSize()); }

    // These tests list, write and delete tunes in the Tunes folder beside the program, and other
    // suites expect the test programs' folder to hold none: so the program has a folder of its
    // own here, with the stand-in sounds of every test.
    OwnProgramFolder m_folder{"tune-activities", {"Sounds"}};
    TestClock m_clock;
    TuneFolder m_tunes;
    ViewHarness m_harness;
};

TEST_F(TuneActivities, PlayingATuneFilePausesForEachDelay)
{
    StartPlay(kThreeNotes);
    TestView& v = View();
    // The prompt, then the first event at once.
    EXPECT_EQ(EventsOf(v.m_tunePlaying.tune), (std::vector<TuneEvent>{{0, 500}, {4, 250}, {7, 0}}));
    EXPECT_EQ(v.m_mode, PlayTune);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 1);
    ASSERT_FALSE(m_clock.m_sleeps.empty());
    EXPECT_EQ(m_clock.m_sleeps.back(), 500);
    EXPECT_EQ(m_harness.Update(ID_TUNE_PLAY_FIRST).m_checked, 1);
    EXPECT_EQ(m_harness.Update(ID_TUNE_LEARN_FIRST).m_checked, 0);
    EXPECT_EQ(m_harness.Update(ID_STOP).m_enabled, 1);

    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{250});
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{}) << "the last delay is 0";
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);
    EXPECT_EQ(v.m_phase, PhaseAdvance);
    v.StepActivity();
    EXPECT_EQ(v.m_phase, PhaseAwait);
    EXPECT_EQ(m_harness.Update(ID_STOP).m_enabled, 0);

    // Notes played after the tune are ignored.
    const int sounds = Sounds();
    EXPECT_EQ(SleepsDuring([&] { v.OnNoteCommand(ID_NOTE_D); }), std::vector<int>{});
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);
}

// Input during a pause ends the step at once; the loop handles it, and the pause goes on after
// it only for what is left of it, so Stop acts at the next message and the tune keeps its time.
TEST_F(TuneActivities, InputDuringAPauseIsAnsweredAtOnceAndThePauseKeepsItsEnd)
{
    StartPlay({{0, 1000}, {4, 1000}, {7, 1000}, {9, 0}});
    TestView& v = View();
    ASSERT_EQ(v.m_tunePlaying.eventIndex, 1);
    QCoreApplication::postEvent(v.GetWidget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{})
        << "E sounds, then the key";
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 1);
    QCoreApplication::processEvents();
    m_clock.Advance(300);
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{700})
        << "the rest of E's pause";
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 2);

    QCoreApplication::postEvent(v.GetWidget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    v.StepActivity();  // G sounds, and the key ends its pause
    QCoreApplication::processEvents();
    v.OnStop();
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{});
    EXPECT_EQ(v.m_mode, PlayNotes);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 2) << "A never sounds";
}

// A clock on which every reading finds 300 ms gone, as if presenting a note took that long.
class SlowClock : public TestClock {
public:
    SlowClock() : TestClock(0) {}
    int Now() override { return m_now += 300; }
};

TEST_F(TuneActivities, TheTimeAPresentationTakesCountsTowardsItsDelay)
{
    View().m_tunePlaying.tune.RemoveAll();
    for (const TuneEvent event : {TuneEvent{0, 1000}, TuneEvent{2, 100}})
        View().m_tunePlaying.tune.Add(event);
    View().m_mode = PlayTune;
    View().m_phase = PhaseAdvance;
    View().m_tunePlaying.eventIndex = 0;

    SlowClock slow;
    View().StepActivity();
    ASSERT_EQ(slow.m_sleeps.size(), 1u);
    EXPECT_GT(slow.m_sleeps[0], 0);
    EXPECT_LE(slow.m_sleeps[0], 700) << "the presentation's 300 ms or more are taken off";
    slow.m_sleeps.clear();
    View().StepActivity();
    EXPECT_TRUE(slow.m_sleeps.empty()) << "a presentation longer than the delay needs no pause";
    EXPECT_EQ(View().m_tunePlaying.eventIndex, 2);
}

TEST_F(TuneActivities, EventsThatAreNoNoteKeepTheirTimeAndShowNothing)
{
    StartPlay({{12, 100}, {-1, 200}, {299, 300}, {INT32_MIN, 0}, {5, 0}});
    TestView& v = View();
    EXPECT_EQ(m_clock.m_sleeps.back(), 100);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{200});
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{300});
    v.StepActivity();
    EXPECT_EQ(Sounds(), 0);
    v.StepActivity();
    EXPECT_EQ(Sounds(), 1) << "the note F at the end sounds";
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 5);
}

// A tune file may say anything: no pause holds the program, deaf to Stop, for longer than a minute.
TEST_F(TuneActivities, NoPauseLastsLongerThanAMinute)
{
    StartPlay({{0, INT32_MAX}, {4, 60'001}, {7, 60'000}, {9, -5}, {11, INT32_MIN}});
    TestView& v = View();
    EXPECT_EQ(m_clock.m_sleeps.back(), 60'000);
    EXPECT_EQ(SleepsDuring([&] {
                  for (int i = 0; i < 4; ++i)
                      v.StepActivity();
              }),
              (std::vector<int>{60'000, 60'000}));
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 5);
}

TEST_F(TuneActivities, AMissingTuneFileIsReportedAndLeavesNothingToPlay)
{
    const std::string title = m_tunes.Title("Missing");
    ListTune(title);
    View().m_tunePlaying.tune.Add({1, 1});
    DialogRecorder dialogs;
    View().OnTunesPlay(ID_TUNE_PLAY_FIRST);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].text, TunePath(title) + " was not found.");
    EXPECT_TRUE(View().m_tunePlaying.tune.IsEmpty());
    EXPECT_EQ(View().m_phase, PhaseAwait) << "the play ends at its first step";
    EXPECT_EQ(m_harness.Update(ID_PLAY).m_enabled, 0);
}

TEST_F(TuneActivities, PlayAfterAFinishedPlayReplaysTheWholeTuneAndReturns)
{
    StartPlay(kThreeNotes);
    TestView& v = View();
    for (int i = 0; i < 3; ++i)
        v.StepActivity();
    ASSERT_EQ(v.m_phase, PhaseAwait);

    const auto sleeps = SleepsDuring([&] {
        v.OnPlay();
        for (int i = 0; i < 10; ++i)
            v.StepActivity();
    });
    EXPECT_EQ(sleeps, (std::vector<int>{500, 250}));
    EXPECT_EQ(v.m_mode, PlayTune);
    EXPECT_EQ(v.m_phase, PhaseAwait);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);
}

TEST_F(TuneActivities, PlayDuringAPlayReplaysFromTheStartAndThePlayThenEnds)
{
    StartPlay(kThreeNotes);
    TestView& v = View();
    ASSERT_EQ(v.m_tunePlaying.eventIndex, 1);
    const auto sleeps = SleepsDuring([&] {
        v.OnPlay();
        for (int i = 0; i < 3; ++i)
            v.StepActivity();
    });
    EXPECT_EQ(sleeps, (std::vector<int>{500, 250}));
    EXPECT_EQ(v.m_mode, PlayTune);
    EXPECT_EQ(v.m_phase, PhaseAdvance);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{});
    EXPECT_EQ(v.m_phase, PhaseAwait);
}

TEST_F(TuneActivities, StopDuringAPlayReturnsToWhatTheLastPlaySaved)
{
    StartPlay(kThreeNotes);
    TestView& v = View();
    v.OnStop();
    EXPECT_EQ(v.m_mode, PlayNotes);
    EXPECT_EQ(v.m_phase, PhaseNone);
    EXPECT_EQ(SleepsDuring([&] { v.StepActivity(); }), std::vector<int>{});
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 1);
}

TEST_F(TuneActivities, LearningShowsEachNoteSilentlyAndPraisesTheLast)
{
    StartLearn(kThreeNotes);
    TestView& v = View();
    EXPECT_EQ(v.m_mode, LearnTune);
    EXPECT_EQ(v.m_phase, PhaseAwait);
    EXPECT_EQ(Sounds(), 0) << "the note to play is shown, not heard";
    EXPECT_EQ(m_harness.Update(ID_TUNE_LEARN_FIRST).m_checked, 1);

    // A wrong note is ignored without a sound.
    EXPECT_EQ(SleepsDuring([&] { v.OnNoteCommand(ID_NOTE_D); }), std::vector<int>{});
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 0);

    // The right one sounds, the child hears it, and the next note shows at the next step.
    EXPECT_EQ(SleepsDuring([&] { v.OnNoteCommand(ID_NOTE_C); }), std::vector<int>{500});
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(m_harness.LastSoundLoaded(), "C");
    EXPECT_EQ(v.m_phase, PhaseAdvance);
    v.StepActivity();
    EXPECT_EQ(v.m_phase, PhaseAwait);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 1);

    v.OnNoteCommand(ID_NOTE_E);
    EXPECT_EQ(m_harness.LastSoundLoaded(), "E");
    v.StepActivity();
    v.OnNoteCommand(ID_NOTE_G);
    EXPECT_EQ(m_harness.LastSoundLoaded(), "Wow.wav");
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);

    // The tune does not start again.
    for (int i = 0; i < 5; ++i)
        v.StepActivity();
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);
    EXPECT_EQ(v.m_mode, LearnTune);
    EXPECT_EQ(m_harness.LastSoundLoaded(), "Wow.wav");
}

// The note a learn waits for shows with its shape, the first one too, and the shape stays through
// a repaint, such as the one that follows the menu that started the learn closing over the view.
TEST(LearnTune, EveryAwaitedNoteKeepsItsShapeThroughARepaint)
{
    TestClock clock;
    ViewHarness h;
    TestView& v = h.View();
    v.m_tunePlaying.tune.Add(TuneEvent{0, 0});
    v.m_tunePlaying.tune.Add(TuneEvent{4, 0});
    v.m_mode = LearnTune;
    v.m_phase = PhaseAdvance;
    const POINT shapeMiddle = {512, 200};
    for (int note : {0, 4}) {
        SCOPED_TRACE(testing::Message() << "note " << note);
        v.StepActivity();
        ASSERT_EQ(v.m_phase, PhaseAwait);
        EXPECT_EQ(h.WindowPixel(shapeMiddle.x, shapeMiddle.y),
                  view_fixtures::ColourOf(ShapeBitmapIds[note]));
        v.Invalidate(FALSE);
        v.UpdateWindow();
        EXPECT_EQ(h.WindowPixel(shapeMiddle.x, shapeMiddle.y),
                  view_fixtures::ColourOf(ShapeBitmapIds[note]));
        v.NoteInput(note);
    }
}

TEST_F(TuneActivities, ALearnPassesOverEventsThatAreNoNote)
{
    StartLearn({{12, 0}, {2, 0}, {-4, 0}, {299, 0}});
    TestView& v = View();
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 1) << "the D is the first note to play";
    EXPECT_EQ(v.m_phase, PhaseAwait);
    v.OnNoteCommand(ID_NOTE_D);
    EXPECT_EQ(m_harness.LastSoundLoaded(), "Wow.wav") << "nothing playable follows the D";
}

TEST_F(TuneActivities, ANoteWithNoAwaitedEventReadsNothing)
{
    // A replay that interrupted a learn ends with the whole tune behind the learn.
    StartLearn(kThreeNotes);
    TestView& v = View();
    v.OnPlay();
    for (int i = 0; i < 5; ++i)
        v.StepActivity();
    ASSERT_EQ(v.m_mode, LearnTune);
    ASSERT_EQ(v.m_phase, PhaseAwait);
    ASSERT_EQ(v.m_tunePlaying.eventIndex, 3);
    const int sounds = Sounds();
    for (UINT id = ID_NOTE_C; id <= ID_NOTE_B; ++id)
        v.OnNoteCommand(id);
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(v.m_tunePlaying.eventIndex, 3);
    EXPECT_EQ(v.m_phase, PhaseAwait);
}

TEST_F(TuneActivities, ARecordingKeepsTheMeasuredGaps)
{
    TestView& v = View();
    v.OnRecord();
    EXPECT_EQ(v.m_mode, RecordTune);
    EXPECT_EQ(m_harness.Update(ID_TUNE_RECORD).m_checked, 1);
    v.OnNoteCommand(ID_NOTE_C);
    m_clock.Advance(1000);
    v.OnNoteCommand(ID_NOTE_E);
    m_clock.Advance(1003);
    v.OnNoteCommand(ID_NOTE_G);
    v.OnRecord();
    EXPECT_EQ(v.m_mode, PlayNotes);
    EXPECT_EQ(m_harness.Update(ID_TUNE_RECORD).m_checked, 0);
    EXPECT_EQ(EventsOf(v.m_tunePlaying.tune),
              (std::vector<TuneEvent>{{0, 1000}, {4, 1003}, {7, 0}}));
    EXPECT_EQ(Sounds(), 3);
    EXPECT_EQ(m_harness.Update(ID_PLAY).m_enabled, 1);
    EXPECT_EQ(m_harness.Update(ID_TUNE_SAVE).m_enabled, 1);

    // Play replays the recording with its gaps.
    EXPECT_EQ(SleepsDuring([&] {
                  v.OnPlay();
                  for (int i = 0; i < 5; ++i)
                      v.StepActivity();
              }),
              (std::vector<int>{1000, 1003}));
}

TEST_F(TuneActivities, RecordTwiceLeavesAnEmptyTuneAndNothingToPlayOrSave)
{
    TestView& v = View();
    v.m_tunePlaying.tune.Add({3, 100});
    const int repaints = v.m_repaints;
    v.OnRecord();
    v.OnRecord();
    EXPECT_GE(v.m_repaints, repaints + 2) << "each press shows at once";
    EXPECT_EQ(v.m_mode, PlayNotes);
    EXPECT_TRUE(v.m_tunePlaying.tune.IsEmpty());
    EXPECT_EQ(m_harness.Update(ID_PLAY).m_enabled, 0);
    EXPECT_EQ(m_harness.Update(ID_TUNE_SAVE).m_enabled, 0);
}

// Save and Delete, answered by a recorder of this test.
class TuneCompose : public TuneActivities {
protected:
    // The delete command's questions come from the program's string table.
    TuneCompose() { RegisterStringTable(StringTable()); }
    void Command(UINT id) { View().OnCmdMsg(id, CN_COMMAND, nullptr); }
    void GiveTune(const std::vector<TuneEvent>& events)
    {
        View().m_tunePlaying.tune.RemoveAll();
        for (const TuneEvent& event : events)
            View().m_tunePlaying.tune.Add(event);
    }
    std::vector<std::string> Texts() const { return m_dialogs.Texts(); }
    DialogRecorder m_dialogs;
};

TEST_F(TuneCompose, SaveWritesTheTuneUnderItsTitleAndListsIt)
{
    GiveTune(kThreeNotes);
    const std::string title = m_tunes.Title("Saved");
    View().m_tuneNames = {"Other"};
    m_dialogs.QueueAnswer(IDOK, "  " + title + " ");
    Command(ID_TUNE_SAVE);

    ASSERT_EQ(m_dialogs.Requests().size(), 1u) << "only the question for the title";
    EXPECT_EQ(m_dialogs.Requests()[0].kind, DialogKind::TextInput);
    EXPECT_EQ(FileBytes(TunePath(title)), EventBytes(kThreeNotes));
    EXPECT_EQ(View().m_tuneNames, (std::vector<std::string>{"Other", title}));

    // It plays at once from its new item.
    View().m_tunePlaying.tune.RemoveAll();
    View().OnTunesPlay(ID_TUNE_PLAY_FIRST + 1);
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune),
              (std::vector<TuneEvent>{{0, 500}, {4, 250}, {7, 0}}));
}

TEST_F(TuneCompose, BadTitlesAreRefusedAndNothingIsWritten)
{
    GiveTune(kThreeNotes);
    View().m_tuneNames = {"Listed"};
    const std::string titles[] = {
        "", "   ", ".", "..", "../Escape", "a/b", "a\\b", "tab\tin", std::string(300, 'x')};
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        m_dialogs.Clear();
        m_dialogs.QueueAnswer(IDOK, title);
        m_dialogs.QueueAnswer(IDOK);  // the box saying why
        m_dialogs.QueueAnswer(IDCANCEL);
        Command(ID_TUNE_SAVE);
        // Why, and then the question again with what was typed.
        ASSERT_EQ(m_dialogs.Requests().size(), 3u);
        EXPECT_EQ(m_dialogs.Requests()[1].kind, DialogKind::MessageBox);
        EXPECT_FALSE(m_dialogs.Requests()[1].text.empty());
        EXPECT_EQ(m_dialogs.Requests()[2].kind, DialogKind::TextInput);
        EXPECT_EQ(m_dialogs.Requests()[2].inputText, title);
        std::error_code tooLong;
        EXPECT_FALSE(fs::exists(TunePath(title), tooLong));
    }
    EXPECT_FALSE(fs::exists(GetProgramFolder() + "Escape.tun"));
    // Nor is anything of this process left in the folder, which other tests share.
    const std::string mine = "-" + std::to_string(::getpid()) + "-";
    for (const auto& entry : fs::directory_iterator(TuneFolder::Folder()))
        EXPECT_EQ(entry.path().filename().string().find(mine), std::string::npos) << entry.path();
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{"Listed"});
}

TEST_F(TuneCompose, ARefusedTitleThenAGoodOneSaves)
{
    GiveTune(kThreeNotes);
    const std::string title = m_tunes.Title("Second try");
    m_dialogs.QueueAnswer(IDOK, "a/b");
    m_dialogs.QueueAnswer(IDOK);  // the box saying why
    m_dialogs.QueueAnswer(IDOK, title);
    Command(ID_TUNE_SAVE);
    EXPECT_EQ(m_dialogs.Requests().size(), 3u);
    EXPECT_EQ(FileBytes(TunePath(title)), EventBytes(kThreeNotes));
}

TEST_F(TuneCompose, SaveMakesAMissingTunesFolder)
{
    fs::remove_all(TuneFolder::Folder());  // the program's folder is this test's own
    GiveTune(kThreeNotes);
    const std::string title = m_tunes.Title("First");
    m_dialogs.QueueAnswer(IDOK, title);
    Command(ID_TUNE_SAVE);
    EXPECT_EQ(m_dialogs.Requests().size(), 1u) << "only the question for the title";
    EXPECT_EQ(FileBytes(TunePath(title)), EventBytes(kThreeNotes));
}

TEST_F(TuneCompose, SavingOverATuneAsksFirst)
{
    const std::string title = m_tunes.Write("Existing", {{9, 9}});
    View().m_tuneNames = {title};
    GiveTune(kThreeNotes);

    m_dialogs.QueueAnswer(IDOK, title);
    m_dialogs.QueueAnswer(IDNO);
    Command(ID_TUNE_SAVE);
    ASSERT_EQ(m_dialogs.Requests().size(), 2u);
    EXPECT_EQ(m_dialogs.Requests()[1].style & 0x0F, MB_YESNO);
    EXPECT_NE(m_dialogs.Requests()[1].text.find(title), std::string::npos);
    EXPECT_EQ(FileBytes(TunePath(title)), EventBytes({{9, 9}}));

    m_dialogs.QueueAnswer(IDOK, title);
    m_dialogs.QueueAnswer(IDYES);
    Command(ID_TUNE_SAVE);
    EXPECT_EQ(FileBytes(TunePath(title)), EventBytes(kThreeNotes));
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{title}) << "listed once";
}

TEST_F(TuneCompose, CancellingTheTitleSavesNothing)
{
    GiveTune(kThreeNotes);
    const std::string title = m_tunes.Title("Cancelled");
    m_dialogs.QueueAnswer(IDCANCEL, title);
    Command(ID_TUNE_SAVE);
    EXPECT_EQ(m_dialogs.Requests().size(), 1u);
    EXPECT_FALSE(fs::exists(TunePath(title)));
}

TEST_F(TuneCompose, DeleteAsksForATuneAndConfirmsBeforeDeleting)
{
    const std::string keep = m_tunes.Write("Keep", {{1, 1}});
    const std::string gone = m_tunes.Write("Gone", {{2, 2}});
    View().m_tuneNames = {keep, gone};

    // Nothing chosen.
    m_dialogs.QueueAnswer(IDOK, "", -1);
    Command(ID_TUNE_DELETE);
    ASSERT_EQ(m_dialogs.Requests().size(), 2u);
    EXPECT_EQ(m_dialogs.Requests()[0].kind, DialogKind::ChooseItem);
    EXPECT_EQ(m_dialogs.Requests()[0].items, (std::vector<std::string>{keep, gone}));
    EXPECT_EQ(m_dialogs.Requests()[1].text, "Please select a tune to delete.");

    // Chosen, then not confirmed.
    m_dialogs.Clear();
    m_dialogs.QueueAnswer(IDOK, "", 1);
    m_dialogs.QueueAnswer(IDNO);
    Command(ID_TUNE_DELETE);
    EXPECT_EQ(Texts().back(),
              "You will permanently delete the tune \"" + gone + "\". Are you sure?");
    EXPECT_EQ(m_dialogs.Requests().back().style & 0x0F, MB_YESNO);
    EXPECT_TRUE(m_dialogs.Requests().back().style & MB_DEFBUTTON2) << "Enter answers No";
    EXPECT_TRUE(fs::exists(TunePath(gone)));

    // Confirmed.
    m_dialogs.QueueAnswer(IDOK, "", 1);
    m_dialogs.QueueAnswer(IDYES);
    Command(ID_TUNE_DELETE);
    EXPECT_FALSE(fs::exists(TunePath(gone)));
    EXPECT_TRUE(fs::exists(TunePath(keep)));
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{keep});
}

// An installed copy: the Tunes folder beside the program holds the program's own tune "Shipped"
// and cannot be written, and the user's data folder is a fresh one.
class TunesOfAnInstalledCopy : public TuneCompose {
protected:
    // Laid out before m_folders is worked out, as an installed copy is before the program starts.
    class InstalledCopy {
    public:
        explicit InstalledCopy(const fs::path& folder)
        {
            const auto shipped = EventBytes({{2, 300}});
            std::ofstream(folder / "Tunes" / "Shipped.tun", std::ios::binary)
                .write(reinterpret_cast<const char*>(shipped.data()),
                       static_cast<std::streamsize>(shipped.size()));
            fs::permissions(folder / "Tunes",
                            fs::perms::owner_write | fs::perms::group_write |
                                fs::perms::others_write,
                            fs::perm_options::remove);
            if (const char* kept = std::getenv("XDG_DATA_HOME"))
                m_keptDataHome = kept;
            ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        }
        ~InstalledCopy()
        {
            if (m_keptDataHome.empty())
                ::unsetenv("XDG_DATA_HOME");
            else
                ::setenv("XDG_DATA_HOME", m_keptDataHome.c_str(), 1);
        }

    private:
        std::string m_keptDataHome;
    };

    void SetUp() override
    {
        ASSERT_TRUE(KeepsUserTunesApart(m_folders)) << "the Tunes folder is read-only";
        fs::remove_all(m_folders.user);
        View().m_tuneNames = ListAllTunes(m_folders);  // as the initial update lists them
    }
    std::string UserFile(const std::string& title) const
    {
        return m_folders.user + "Tunes/" + title + ".tun";
    }
    std::vector<std::string> ProgramTunesFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folders.program + "Tunes"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    void Save(const std::string& title, const std::vector<TuneEvent>& events)
    {
        GiveTune(events);
        m_dialogs.QueueAnswer(IDOK, title);
        Command(ID_TUNE_SAVE);
    }
    const InstalledCopy m_installed{m_folder.Path()};
    const TuneFolders m_folders = CurrentTuneFolders();
};

TEST_F(TunesOfAnInstalledCopy, SaveWritesIntoTheUsersFolderAndListsTheTuneAmongTheProgramsOwn)
{
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{"Shipped"});
    Save("My Song", kThreeNotes);
    EXPECT_EQ(FileBytes(UserFile("My Song")), EventBytes(kThreeNotes))
        << "the user's folder is made";
    EXPECT_EQ(View().m_tuneNames, (std::vector<std::string>{"My Song", "Shipped"}));
    EXPECT_EQ(ProgramTunesFolder(), std::vector<std::string>{"Shipped.tun"})
        << "nothing beside the program";
    EXPECT_EQ(ListAllTunes(m_folders), View().m_tuneNames) << "as the next start lists them";

    View().m_tunePlaying.tune.RemoveAll();
    View().OnTunesPlay(ID_TUNE_PLAY_FIRST);
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune),
              (std::vector<TuneEvent>{{0, 500}, {4, 250}, {7, 0}}));
}

TEST_F(TunesOfAnInstalledCopy, AUsersTuneWithTheTitleOfOneOfTheProgramsIsTheOnePlayed)
{
    m_dialogs.QueueAnswer(IDOK, "Shipped");
    m_dialogs.QueueAnswer(IDYES);  // there is already a tune of that name
    GiveTune({{11, 20}});
    Command(ID_TUNE_SAVE);
    ASSERT_EQ(m_dialogs.Requests().size(), 2u);
    EXPECT_EQ(m_dialogs.Requests()[1].style & 0x0F, MB_YESNO);
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{"Shipped"}) << "listed once";
    EXPECT_EQ(ListAllTunes(m_folders), std::vector<std::string>{"Shipped"});
    View().OnTunesPlay(ID_TUNE_PLAY_FIRST);
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune), (std::vector<TuneEvent>{{11, 20}}));
}

TEST_F(TunesOfAnInstalledCopy, DeleteOffersOnlyTheUsersTunesAndSaysSoWhenThereAreNone)
{
    Command(ID_TUNE_DELETE);
    ASSERT_EQ(m_dialogs.Requests().size(), 1u);
    EXPECT_EQ(m_dialogs.Requests()[0].kind, DialogKind::MessageBox);
    EXPECT_NE(m_dialogs.Requests()[0].text.find("no tunes of your own"), std::string::npos);

    Save("Mine", kThreeNotes);
    m_dialogs.QueueAnswer(IDOK, "Shipped");
    m_dialogs.QueueAnswer(IDYES);
    GiveTune({{11, 20}});
    Command(ID_TUNE_SAVE);
    EXPECT_EQ(View().m_tuneNames, (std::vector<std::string>{"Mine", "Shipped"}));

    // The user's "Shipped" goes; the program's own of that title is listed and played again.
    m_dialogs.Clear();
    m_dialogs.QueueAnswer(IDOK, "", 1);
    m_dialogs.QueueAnswer(IDYES);
    Command(ID_TUNE_DELETE);
    EXPECT_EQ(m_dialogs.Requests()[0].items, (std::vector<std::string>{"Mine", "Shipped"}));
    EXPECT_FALSE(fs::exists(UserFile("Shipped")));
    EXPECT_EQ(View().m_tuneNames, (std::vector<std::string>{"Mine", "Shipped"}));
    View().OnTunesPlay(ID_TUNE_PLAY_FIRST + 1);
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune), (std::vector<TuneEvent>{{2, 300}}));

    m_dialogs.Clear();
    m_dialogs.QueueAnswer(IDOK, "", 0);
    m_dialogs.QueueAnswer(IDYES);
    Command(ID_TUNE_DELETE);
    EXPECT_EQ(m_dialogs.Requests()[0].items, std::vector<std::string>{"Mine"});
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{"Shipped"});
    EXPECT_EQ(ProgramTunesFolder(), std::vector<std::string>{"Shipped.tun"});
}

// What a pop-up lists: each item's text and command.
std::vector<std::pair<std::string, UINT>> Items(const CMenu& menu)
{
    std::vector<std::pair<std::string, UINT>> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        std::string text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        items.emplace_back(text, menu.GetMenuItemID(i));
    }
    return items;
}

TEST(TuneMenus, NewTitlesGoWhereTheTuneSearchWouldListThem)
{
    // Listed as the search orders their files: "Row b.tun" comes before "Row.tun".
    const std::vector<std::string> titles = {"Bells", "Row b", "Row"};
    const std::pair<const char*, int> table[] = {
        {"Apple", 0}, {"Bells2", 1}, {"Rose", 1},  {"Row a", 1},
        {"Row c", 2}, {"Zoo", 3},    {"bells", 3},
    };
    for (const auto& [title, position] : table)
        EXPECT_EQ(TuneListPosition(titles, title), position) << title;
    EXPECT_EQ(TuneListPosition({"Row"}, "Row b"), 0);
}

TEST(TuneMenus, ItemsStayBeforeTheSeparatorWithThePositionsCommand)
{
    using Listed = std::vector<std::pair<std::string, UINT>>;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_SEPARATOR);
    RelistTuneMenuItems(&menu, 0, 0, ID_TUNE_PLAY_FIRST, {"Bells", "Row"});
    EXPECT_EQ(Items(menu), (Listed{{"Bells", 1000}, {"Row", 1001}, {"", 0}}));

    // A title put in between moves the ones after it.
    RelistTuneMenuItems(&menu, 1, 2, ID_TUNE_PLAY_FIRST, {"Bells", "Mine", "Row"});
    EXPECT_EQ(Items(menu), (Listed{{"Bells", 1000}, {"Mine", 1001}, {"Row", 1002}, {"", 0}}));

    // A title taken out: the ones after it move up with the commands of their new positions.
    RelistTuneMenuItems(&menu, 0, 3, ID_TUNE_PLAY_FIRST, {"Mine", "Row"});
    EXPECT_EQ(Items(menu), (Listed{{"Mine", 1000}, {"Row", 1001}, {"", 0}}));
    RelistTuneMenuItems(&menu, 1, 2, ID_TUNE_PLAY_FIRST, {"Mine"});
    EXPECT_EQ(Items(menu), (Listed{{"Mine", 1000}, {"", 0}}));
}

}  // namespace
