// Loading and saving tune files: the bytes on disk, what the tune holds afterwards and what the
// child's parent is told.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/framework/App.h"
#include "platform/framework/File.h"
#include "res/ProgramName.h"
#include "tests/support/DialogRecorder.h"
#include "tests/tunes/fixtures/ScratchFolder.h"
#include "tunes/TuneFile.h"

namespace {

// Takes 24 bytes on disk, eight for each event, and ends with a pause of 0. The failure tests also
// start from it, to see whether a load empties the tune.
const std::vector<TuneEvent> kThreeNotes = {{0, 500}, {4, 500}, {7, 0}};

// Appends the events in order and unchecked, so odd values and negative delays reach the code
// under test as given.
Tune TuneOf(const std::vector<TuneEvent>& events)
{
    Tune tune;
    for (const TuneEvent& event : events)
        tune.Add(event);
    return tune;
}

TEST(LoadTuneFile, ReadsEventsInFileOrder)
{
    ScratchFolder scratch;
    // Spelled out by hand and not made with EventBytes, which pins the layout on its own: a 32-bit
    // value, then a 32-bit delay, lowest byte first. F4 01 00 00 is 0x01F4, or 500.
    const std::vector<std::uint8_t> bytes = {0x00, 0x00, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00,
                                             0x04, 0x00, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00,
                                             0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    DialogRecorder dialogs;
    Tune tune;
    EXPECT_TRUE(LoadTuneFile(scratch.Write("CEG.tun", bytes), tune));
    EXPECT_EQ(EventsOf(tune), kThreeNotes);
    // A load that succeeds must not show a dialog; the recorder would have kept any request.
    EXPECT_TRUE(dialogs.Requests().empty());
}

TEST(LoadTuneFile, ValuesOutsideTheNotesLoadUnchanged)
{
    ScratchFolder scratch;
    // 12 is the first value past the notes, and the last two events take the fields to the ends of
    // their range. The loader passes them on, so code that plays a tune has to cope with values
    // that are no note and with negative delays.
    const std::vector<TuneEvent> odd = {
        {12, 750}, {299, 750}, {-1, 0}, {INT32_MIN, INT32_MAX}, {INT32_MAX, -5}};
    DialogRecorder dialogs;
    Tune tune;
    EXPECT_TRUE(LoadTuneFile(scratch.Write("odd.tun", EventBytes(odd)), tune));
    EXPECT_EQ(EventsOf(tune), odd);
    EXPECT_TRUE(dialogs.Requests().empty());
}

// Each load replaces the tune completely, whatever it held and however long the file is.
TEST(LoadTuneFile, ReplacesWhatTheTuneHeld)
{
    ScratchFolder scratch;
    DialogRecorder dialogs;
    // Starts longer than either file, so events left over from before would show.
    Tune tune = TuneOf({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});

    EXPECT_TRUE(LoadTuneFile(scratch.Write("short.tun", EventBytes({{9, 90}})), tune));
    EXPECT_EQ(EventsOf(tune), (std::vector<TuneEvent>{{9, 90}}));

    EXPECT_TRUE(LoadTuneFile(scratch.Write("empty.tun", {}), tune));
    // An empty file is a valid tune of no events: the load returns true and clears the tune.
    EXPECT_TRUE(tune.IsEmpty());
    EXPECT_TRUE(dialogs.Requests().empty()) << "an empty file is no failure";
}

// A last event cut short is dropped, and the whole ones before it stay.
TEST(LoadTuneFile, DropsAnIncompleteLastEvent)
{
    ScratchFolder scratch;
    DialogRecorder dialogs;
    // Covers every incomplete length, as an event takes eight bytes. With 3 extra the file has 27
    // bytes, and three events must still come out.
    for (std::size_t extra = 1; extra < 8; ++extra) {
        std::vector<std::uint8_t> bytes = EventBytes(kThreeNotes);
        bytes.insert(bytes.end(), extra, 0x7F);
        Tune tune;
        EXPECT_TRUE(LoadTuneFile(scratch.Write("tail.tun", bytes), tune));
        EXPECT_EQ(EventsOf(tune), kThreeNotes) << extra << " bytes over";

        // Now the incomplete event is all there is. The load still succeeds, and the three events
        // from the load before must be gone.
        std::vector<std::uint8_t> alone(extra, 0x7F);
        EXPECT_TRUE(LoadTuneFile(scratch.Write("tail.tun", alone), tune));
        EXPECT_TRUE(tune.IsEmpty()) << "a file of " << extra << " bytes";
    }
    EXPECT_TRUE(dialogs.Requests().empty());
}

// Long enough to take several blocks of the reader, with a tail cut short after the last one.
TEST(LoadTuneFile, ReadsAcrossBlocks)
{
    ScratchFolder scratch;
    std::vector<TuneEvent> events;
    for (int i = 0; i < 30'000; ++i)
        events.push_back({i % 12 - (i % 5 == 0 ? 20000 * i : 0), i * 7});
    std::vector<std::uint8_t> bytes = EventBytes(events);
    bytes.push_back(1);
    Tune tune;
    EXPECT_TRUE(LoadTuneFile(scratch.Write("long.tun", bytes), tune));
    EXPECT_EQ(EventsOf(tune), events);
}

// One way for a load to fail. makePath sets the scene in the scratch folder and returns the path
// to load, so it has to run inside the test, once that folder exists.
struct LoadFailureCase {
    const char* what;
    std::function<std::string(const ScratchFolder&)> makePath;
    const char* message;  // %1 stands for the path
};

// Makes the test framework print the case's name in its messages instead of the raw bytes of the
// struct.
void PrintTo(const LoadFailureCase& c, std::ostream* out) { *out << c.what; }

class LoadTuneFileFailure : public testing::TestWithParam<LoadFailureCase> {};

TEST_P(LoadTuneFileFailure, LeavesTheTuneEmptyAndSaysWhy)
{
    ScratchFolder scratch;
    const std::string path = GetParam().makePath(scratch);
    const CWinApp app(kProgramName);  // named as the program names its application
    DialogRecorder dialogs;
    // Begins with events, so that an empty tune afterwards is the work of the failed load.
    Tune tune = TuneOf(kThreeNotes);

    EXPECT_FALSE(LoadTuneFile(path, tune));
    EXPECT_TRUE(tune.IsEmpty());
    // An empty tune could still hold its block; after a failure the storage must be released too,
    // as RemoveAll does.
    EXPECT_EQ(tune.GetData(), nullptr);
    std::string expected = GetParam().message;
    // Replaces the first %1 only. A message without one would make replace throw, so each case
    // needs it.
    expected.replace(expected.find("%1"), 2, path);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{expected});
    // Stops the test here if there is no request, because the next line reads the first one.
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].title, kProgramName);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits. Reading /proc/self/mem from its start fails with an I/O error, since nothing is mapped
// at address 0; that gives a read error after a successful open without a faulty disk.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoadTuneFileFailure,
    testing::Values(
        LoadFailureCase{"MissingFile", [](const ScratchFolder& s) { return s.PathOf("Gone.tun"); },
                        "%1 was not found."},
        LoadFailureCase{"MissingFolder",
                        [](const ScratchFolder& s) { return s.PathOf("Tunes/Gone.tun"); },
                        "%1 contains an invalid path."},
        LoadFailureCase{"FolderInPlaceOfTheFile",
                        [](const ScratchFolder& s) {
                            std::filesystem::create_directory(s.PathOf("Folder.tun"));
                            return s.PathOf("Folder.tun");
                        },
                        "Access to %1 was denied."},
        LoadFailureCase{"ReadErrorInTheDevice",
                        [](const ScratchFolder&) { return std::string("/proc/self/mem"); },
                        "A hardware I/O error was reported while accessing %1."},
        // Opening a pipe nobody writes into would wait for ever, and a device may never end.
        LoadFailureCase{"NamedPipe",
                        [](const ScratchFolder& s) {
                            ::mkfifo(s.PathOf("Pipe.tun").c_str(), 0600);
                            return s.PathOf("Pipe.tun");
                        },
                        "Access to %1 was denied."},
        LoadFailureCase{"DeviceThatNeverEnds",
                        [](const ScratchFolder&) { return std::string("/dev/zero"); },
                        "Access to %1 was denied."},
        // Larger than any machine's memory, and sparse, so it costs the disk nothing.
        LoadFailureCase{"FileTooLargeToHold",
                        [](const ScratchFolder& s) {
                            const std::string path = s.Write("Huge.tun", {});
                            // The LL suffix matters, as 200 << 30 does not fit in an int. The size
                            // is 214,748,364,800 bytes, or about 26.8 billion events, more than a
                            // 32-bit count can express.
                            EXPECT_EQ(::truncate(path.c_str(), 200LL << 30), 0);
                            return path;
                        },
                        "An unexpected error occurred while accessing %1."}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return info.param.what; });

TEST(LoadTuneFile, ATuneInUseElsewhereIsASharingViolation)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("Busy.tun", EventBytes(kThreeNotes));
    // Stays open until the test ends and shares nothing, so the load meets it. The conflict has to
    // show even though both opens come from one process.
    CFile other(path.c_str(), CFile::modeWrite | CFile::shareExclusive);
    DialogRecorder dialogs;
    Tune tune = TuneOf(kThreeNotes);

    EXPECT_FALSE(LoadTuneFile(path, tune));
    EXPECT_TRUE(tune.IsEmpty());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
                                   "A sharing violation occurred while accessing " + path + "."});
}

TEST(SaveTuneFile, WritesTheBareEventsAndLoadsBackUnchanged)
{
    ScratchFolder scratch;
    const std::string path = scratch.PathOf("Song.tun");
    // Includes values that are no note and the smallest delay there is: saving must not filter or
    // clamp them.
    const std::vector<TuneEvent> events = {{0, 500}, {11, 1}, {299, 750}, {-7, INT32_MIN}};
    DialogRecorder dialogs;

    EXPECT_TRUE(SaveTuneFile(path, TuneOf(events)));
    // The comparison goes through bytes built apart from the saving code, so a mistake made alike
    // in saving and loading cannot hide.
    EXPECT_EQ(ScratchFolder::Read(path), EventBytes(events));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Song.tun"}) << "nothing left beside it";

    Tune loaded;
    EXPECT_TRUE(LoadTuneFile(path, loaded));
    EXPECT_EQ(EventsOf(loaded), events);
    EXPECT_TRUE(dialogs.Requests().empty());
}

TEST(SaveTuneFile, ReplacesAnExistingTuneWhole)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("Song.tun", EventBytes({{1, 1}, {2, 2}, {3, 3}}));
    // The file shrinks from 24 bytes to 8, so a save that wrote over the old bytes without cutting
    // the rest would show.
    EXPECT_TRUE(SaveTuneFile(path, TuneOf({{5, 50}})));
    EXPECT_EQ(ScratchFolder::Read(path), EventBytes({{5, 50}}));

    // A tune without events is saved as an empty file, unlike the MIDI export, which refuses one.
    EXPECT_TRUE(SaveTuneFile(path, Tune{}));
    EXPECT_TRUE(ScratchFolder::Read(path).empty());
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Song.tun"});
}

// Makes every write past a few bytes fail as on a full disk, for as long as it lives. The limit
// holds for every user, so it works where a read-only folder would not stop the root user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Past the limit the system sends SIGXFSZ, which by default ends the process. Ignoring it
        // first turns that into a failed write that the program can report.
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Lowers the soft limit only. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back up before the signal gets its old handling, so at no point can a
        // write past the limit end the test program.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }

private:
    rlimit m_saved{};
    void (*m_savedSignal)(int) = nullptr;
};

TEST(SaveTuneFile, AFailedWriteLeavesTheOldTuneAndNoLeftovers)
{
    ScratchFolder scratch;
    const std::vector<std::uint8_t> old = EventBytes(kThreeNotes);
    const std::string path = scratch.Write("Song.tun", old);
    // Takes 800 bytes, while the limit below is 40: the write starts and then fails part of the
    // way.
    std::vector<TuneEvent> longer(100, TuneEvent{2, 100});
    DialogRecorder dialogs;
    {
        // The inner block ends the limit before the checks, so that it covers the save and nothing
        // else.
        FileSizeLimit limit(40);
        EXPECT_FALSE(SaveTuneFile(path, TuneOf(longer)));
    }
    EXPECT_EQ(ScratchFolder::Read(path), old);
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Song.tun"});
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Disk full while accessing " + path + "."});
}

TEST(SaveTuneFile, AFolderThatCannotBeWrittenIsReported)
{
    ScratchFolder scratch;
    const std::string plainFile = scratch.Write("NotAFolder", {1, 2, 3});
    const std::pair<std::string, std::string> table[] = {
        {scratch.PathOf("Missing/Song.tun"), "%1 contains an invalid path."},
        {plainFile + "/Song.tun", "%1 contains an invalid path."},
        // The process folder takes no new files, whoever asks.
        {"/proc/Song.tun", "Access to %1 was denied."},
    };
    // Copies each pair on purpose: the table is const, and replace below changes the message in
    // place.
    for (auto [path, message] : table) {
        DialogRecorder dialogs;
        EXPECT_FALSE(SaveTuneFile(path, TuneOf(kThreeNotes))) << path;
        ASSERT_EQ(dialogs.Requests().size(), 1u) << path;
        EXPECT_EQ(dialogs.Requests()[0].text, message.replace(message.find("%1"), 2, path));
    }
    // The file used as if it were a folder must come through unchanged.
    EXPECT_EQ(ScratchFolder::Read(plainFile), (std::vector<std::uint8_t>{1, 2, 3}));
}

// A folder with the tune's name must be neither replaced nor removed, and the attempt must leave
// nothing beside it.
TEST(SaveTuneFile, AFolderInPlaceOfTheTuneStays)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.PathOf("Song.tun"));
    DialogRecorder dialogs;
    EXPECT_FALSE(SaveTuneFile(scratch.PathOf("Song.tun"), TuneOf(kThreeNotes)));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.PathOf("Song.tun")));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Song.tun"});
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"Access to " + scratch.PathOf("Song.tun") + " was denied."});
}

// A save killed half-way leaves its new file; the next save (and the next start) removes it,
// but never the file of a save another running copy is making.
TEST(SaveTuneFile, RemovesWhatSavesOfProgramsNoLongerRunningLeftBehind)
{
    ScratchFolder scratch;
    // Gets the id of a process that has surely ended. The child leaves through _exit, so it runs
    // no cleanup of the test program, and waitpid collects it; until then its id would still be in
    // use.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string abandoned = ".kelumi-save-" + std::to_string(gone) + "-0.tmp";
    // Carries the id of this very process, which is running, so the save must take the file for
    // one still being written.
    const std::string busy = ".kelumi-save-" + std::to_string(::getpid()) + "-99.tmp";
    for (const std::string& name :
         {abandoned, busy, std::string(".kelumi-save-x.tmp"), std::string("Keep.tun")})
        scratch.Write(name, {1, 2, 3});

    // Saving another tune in the same folder is what triggers the removal.
    EXPECT_TRUE(SaveTuneFile(scratch.PathOf("New.tun"), TuneOf(kThreeNotes)));
    EXPECT_FALSE(std::filesystem::exists(scratch.PathOf(abandoned)));
    EXPECT_TRUE(std::filesystem::exists(scratch.PathOf(busy)));
    // The name resembles a leftover but holds no process id, so it has to stay.
    EXPECT_TRUE(std::filesystem::exists(scratch.PathOf(".kelumi-save-x.tmp")));
    EXPECT_TRUE(std::filesystem::exists(scratch.PathOf("Keep.tun")));
}

}  // namespace
