// Keeping the child's work outside the program: the tune exported as a MIDI file, a MIDI file's
// melody imported as a saved tune, and the picture on the screen saved as a PNG file, each through
// its file dialog (answered by a recorder), with their items enabled only when they have
// something to work on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <QImage>

#include "catalog/ProgramFolder.h"
#include "platform/framework/UserFolders.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/OwnProgramFolder.h"
#include "tests/support/TuneEvents.h"
#include "tests/view/fixtures/ViewHarness.h"
#include "tunes/MidiTune.h"

namespace {

namespace fs = std::filesystem;
using Events = std::vector<TuneEvent>;

// A folder of this test alone, removed again at the end.
class ScratchFolder {
public:
    // The process id keeps test programs running side by side apart: process 812 works in
    // kelumi-keeping-812. Tests within one process share that name one after the other, each
    // removing the folder when it ends.
    ScratchFolder()
        : m_folder(fs::temp_directory_path() / ("kelumi-keeping-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
    }
    ~ScratchFolder()
    {
        // The error_code overloads report failure without throwing, which matters in a destructor:
        // an exception leaving it would end the whole test program.
        std::error_code ignored;
        // Full owner rights come first, since a folder without write permission could not be
        // emptied by the removal that follows.
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

private:
    fs::path m_folder;
};

// Pairs of value and delay. The last delay of 0 must survive the trip through a MIDI file as well,
// since whole events are compared.
const Events kTune = {{0, 400}, {4, 200}, {7, 600}, {11, 0}};

// Fixture holding one view, a recorder that answers its dialogs and a folder for the files. Tests
// queue the answers first, send the command, then read from the recorder what was asked.
class KeepingWork : public testing::Test {
public:
    explicit KeepingWork(int width = 1024, int height = 650)
        : m_harness(width, height, width, Artwork::Program)
    {
        RegisterStringTable(StringTable());
    }
    TestView& View() { return m_harness.View(); }
    // Goes by way of the view's command routing, so the link from menu id to handler is tested
    // along with the handler. The result is dropped; a command that reached nothing shows up as a
    // missing dialog.
    void Command(UINT id) { View().OnCmdMsg(id, CN_COMMAND, nullptr); }
    int Enabled(UINT id) { return m_harness.Update(id).m_enabled; }
    // Replaces the events of the current tune in place; the activity and the list of saved tunes
    // are left alone.
    void GiveTune(const Events& events)
    {
        View().m_tunePlaying.tune.RemoveAll();
        for (const auto& [value, delay] : events)
            View().m_tunePlaying.tune.Add(TuneEvent{value, delay});
    }
    // The kinds in the order asked, so a single comparison checks which dialogs came, their order
    // and that no further one followed.
    std::vector<DialogKind> Kinds() const
    {
        std::vector<DialogKind> kinds;
        for (const DialogRequest& request : m_dialogs.Requests())
            kinds.push_back(request.kind);
        return kinds;
    }

    // Members are made in this order and destroyed in reverse: the clock must be there before the
    // harness makes its view, and outlives it.
    TestClock m_clock;
    ViewHarness m_harness;
    DialogRecorder m_dialogs;
    ScratchFolder m_folder;
};

TEST_F(KeepingWork, EachItemIsEnabledWhenItHasSomethingToWorkOn)
{
    constexpr int kBeetle = 1;
    struct Case {
        const char* what;
        std::function<void(KeepingWork&)> act;
        int exportEnabled;
        int savePictureEnabled;
    };
    // The cases build on each other: all act on the same view, and each starts from what the one
    // before left. The third, for example, can export only because the second gave the tune, so
    // the order must be kept.
    const Case cases[] = {
        {"free play, no tune", [](KeepingWork&) {}, 0, 0},
        {"a tune of notes", [](KeepingWork& t) { t.GiveTune(kTune); }, 1, 0},
        {"a picture shown, the tune kept",
         [](KeepingWork& t) { t.View().OnPictureShow(ID_PICTURE_SHOW_FIRST + kBeetle); }, 1, 1},
        {"painting by music, notes played",
         [](KeepingWork& t) {
             t.View().OnPaintByMusic(ID_PAINT_MUSIC_FIRST + kBeetle);
             t.View().OnNoteCommand(ID_NOTE_E);
         },
         1, 1},
        {"painting by colour, a region filled: fills are no notes",
         [](KeepingWork& t) {
             // A fill adds an event to the tune, yet export is expected to be off: having events
             // is not enough, they must be notes.
             t.View().OnPaintByColor(ID_PAINT_COLOR_FIRST + kBeetle);
             t.View().OnNoteCommand(ID_NOTE_G);
             t.View().FillRegion(0);
         },
         0, 1},
        {"back to playing notes", [](KeepingWork& t) { t.View().OnNotesPlay(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        EXPECT_EQ(Enabled(ID_TUNE_EXPORT_MIDI), c.exportEnabled);
        EXPECT_EQ(Enabled(ID_FILE_SAVE_PICTURE), c.savePictureEnabled);
        // Importing needs no work in the view, so it is expected to be on in every case.
        EXPECT_EQ(Enabled(ID_TUNE_IMPORT_MIDI), 1);
    }
}

TEST_F(KeepingWork, ExportWritesTheTuneWhereTheDialogSaysAndImportReadsItBack)
{
    GiveTune(kTune);
    const std::string path = m_folder.Path("song");  // no extension typed
    // The answer has to be waiting before the command is sent, because the dialog opens and closes
    // within that call.
    m_dialogs.QueueAnswer(IDOK, path);
    Command(ID_TUNE_EXPORT_MIDI);
    // Asserted, not just expected: the next line indexes the first request, which must exist.
    ASSERT_EQ(Kinds(), std::vector<DialogKind>{DialogKind::SaveFile});
    const DialogRequest& asked = m_dialogs.Requests()[0];
    EXPECT_EQ(asked.folder, UserMusicFolder());
    EXPECT_NE(asked.filter.find("*.mid"), std::string::npos);
    EXPECT_EQ(asked.inputText, "Tune.mid") << "the name proposed";
    ASSERT_TRUE(fs::exists(path + ".mid"));

    Tune back;
    std::string problem;
    // Read back by the importer itself and not by the menu command, so no second dialog is
    // recorded and the view's tune cannot be touched by the check.
    ASSERT_TRUE(ImportMidiTune(path + ".mid", back, problem)) << problem;
    EXPECT_EQ(EventsOf(back), kTune);
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune), kTune) << "exporting leaves the tune as it is";

    // Cancelled, nothing is written.
    m_dialogs.Clear();
    m_dialogs.QueueAnswer(IDCANCEL);
    Command(ID_TUNE_EXPORT_MIDI);
    // The list was cleared, so this one request is the cancelled dialog alone: no message box
    // follows a cancel.
    EXPECT_EQ(Kinds(), std::vector<DialogKind>{DialogKind::SaveFile});
}

TEST_F(KeepingWork, AFileThatCannotBeWrittenIsSaidInABox)
{
    GiveTune(kTune);
    // With a picture shown and a tune present, both commands have something to work on, so one
    // state serves the whole loop.
    View().OnPictureShow(ID_PICTURE_SHOW_FIRST + 1);
    GiveTune(kTune);
    for (const UINT command : {ID_TUNE_EXPORT_MIDI, ID_FILE_SAVE_PICTURE}) {
        SCOPED_TRACE(command);
        m_dialogs.Clear();
        // Only the scratch folder itself exists; the two folders below it are never created, so
        // opening the file for writing fails. The box is to name just file.out, without the
        // folders before it.
        const std::string path = m_folder.Path("missing/folder/file.out");
        m_dialogs.QueueAnswer(IDOK, path);
        Command(command);
        ASSERT_EQ(Kinds(), (std::vector<DialogKind>{DialogKind::SaveFile, DialogKind::MessageBox}));
        EXPECT_NE(m_dialogs.Requests()[1].text.find("could not be saved as file.out"),
                  std::string::npos)
            << m_dialogs.Requests()[1].text;
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(KeepingWork, AFileThatIsNoMelodyIsRefusedAndChangesNothing)
{
    GiveTune(kTune);
    // A name put in by hand, so that a list reloaded or added to by the refused import would be
    // noticed.
    View().m_tuneNames = {"Listed"};
    const std::string path = m_folder.Path("broken.mid");
    // The text begins with MThd, the mark of a MIDI header, so looking at the mark alone would not
    // be enough to refuse it. The temporary stream closes at the end of the statement, so the file
    // is complete before the import opens it.
    std::ofstream(path) << "MThd but not really a song";
    m_dialogs.QueueAnswer(IDOK, path);
    Command(ID_TUNE_IMPORT_MIDI);
    // No text input between the two: the file is refused before a title is asked for.
    ASSERT_EQ(Kinds(), (std::vector<DialogKind>{DialogKind::OpenFile, DialogKind::MessageBox}));
    EXPECT_EQ(m_dialogs.Requests()[0].folder, UserMusicFolder());
    EXPECT_NE(m_dialogs.Requests()[1].text.find("cannot make a tune of broken.mid"),
              std::string::npos)
        << m_dialogs.Requests()[1].text;
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune), kTune);
    EXPECT_EQ(View().m_tuneNames, std::vector<std::string>{"Listed"});
}

// The saved picture against what the window shows, pixel for pixel, on two screens.
class SavedPicture : public KeepingWork, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam is static in GoogleTest, so it can be called here although the parameter base is
    // constructed after KeepingWork.
    SavedPicture() : KeepingWork(GetParam().first, GetParam().second) {}
};

TEST_P(SavedPicture, IsTheScreensDrawingPixelForPixel)
{
    View().OnPaintByMusic(ID_PAINT_MUSIC_FIRST + 1);
    // Counts through the command ids from C to B inclusive, so it relies on the note ids being
    // consecutive.
    for (UINT note = ID_NOTE_C; note <= ID_NOTE_B; ++note)
        View().OnNoteCommand(note);
    const std::string path = m_folder.Path("painting");
    m_dialogs.QueueAnswer(IDOK, path);
    Command(ID_FILE_SAVE_PICTURE);
    ASSERT_EQ(Kinds(), std::vector<DialogKind>{DialogKind::SaveFile});
    EXPECT_EQ(m_dialogs.Requests()[0].folder, UserPicturesFolder());

    const QImage saved(QString::fromStdString(path + ".png"), "PNG");
    // A file that is missing or cannot be decoded gives a null image; stopping here keeps the
    // pixel loop away from it.
    ASSERT_FALSE(saved.isNull());
    const Bitmap32View window = m_harness.WindowPixels();
    // Equal sizes are required before the loop, which reads both images by the window's
    // coordinates.
    ASSERT_EQ(saved.width(), window.width);
    ASSERT_EQ(saved.height(), window.height);
    int differing = 0;
    for (int y = 0; y < window.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const char*>(window.bits) +
            static_cast<std::ptrdiff_t>(y) * window.strideBytes);
        // The top byte is forced to FF on both sides so that only colour counts: 0x00336699 and
        // 0xFF336699 compare equal. Differences are added up and checked once, since 1024 x 650
        // pixels could otherwise give 665,600 separate failures.
        for (int x = 0; x < window.width; ++x)
            differing += (saved.pixel(x, y) | 0xFF000000u) != (row[x] | 0xFF000000u);
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SavedPicture,
                         testing::Values(std::pair{1024, 650}, std::pair{800, 520}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // x: the suites end in 1024x650 and 800x520.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// Importing saves into the Tunes folder beside the program, which other suites expect to hold
// none of this test's tunes: so the program has a folder of its own here.
class MidiImportSaves : public KeepingWork {
protected:
    // Belongs to the derived class, so it is set up after the view exists and taken down before
    // the view goes.
    OwnProgramFolder m_programFolder{"midi-import", {"Sounds"}};
};

TEST_F(MidiImportSaves, TheMelodyIsSavedUnderItsTitleAndListedInBothMenus)
{
    const std::string midi = m_folder.Path("from-elsewhere.mid");
    std::string problem;
    // Events unlike those of kTune, so that the imported tune and the tune of the activity can be
    // told apart below.
    const Tune exported = [] {
        Tune tune;
        for (const auto& [value, delay] : Events{{2, 300}, {9, 700}, {5, 100}})
            tune.Add(TuneEvent{value, delay});
        return tune;
    }();
    ASSERT_TRUE(ExportMidiTune(midi, exported, problem)) << problem;
    GiveTune(kTune);
    View().m_tuneNames = {"Zebra"};
    m_dialogs.QueueAnswer(IDOK, midi);
    // Answers are used in the order queued: the first goes to the file dialog, this one to the box
    // asking for the title. The blanks around it must be gone from the listed name.
    m_dialogs.QueueAnswer(IDOK, " Imported ");
    Command(ID_TUNE_IMPORT_MIDI);
    ASSERT_EQ(Kinds(), (std::vector<DialogKind>{DialogKind::OpenFile, DialogKind::TextInput}));
    // Imported stands before Zebra, so the new name is not simply put at the end of the list.
    EXPECT_EQ(View().m_tuneNames, (std::vector<std::string>{"Imported", "Zebra"}));
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune), kTune) << "the tune of the activity stays";
    // The first play command means the first listed name, here Imported. Playing it replaces the
    // activity's tune, which shows that the name leads to the saved events.
    View().OnTunesPlay(ID_TUNE_PLAY_FIRST);
    EXPECT_EQ(EventsOf(View().m_tunePlaying.tune), (Events{{2, 300}, {9, 700}, {5, 100}}));
}

}  // namespace
