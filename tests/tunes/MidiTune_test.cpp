// Tunes as MIDI files and MIDI files' melodies as tunes: files made here byte by byte, so each case
// shows what its file holds (chords, drums, several tracks, tempo changes, running status), the
// files the export writes, and every shipped tune written and read back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/midifile/MidiFile.h"
#include "tests/support/TuneEvents.h"
#include "tests/tunes/fixtures/MidiFileBytes.h"
#include "tunes/MidiTune.h"
#include "tunes/TuneFile.h"

namespace {

namespace fs = std::filesystem;
using midifiles::Bytes;
using midifiles::MidiFileBytes;
using midifiles::Track;
using Events = std::vector<TuneEvent>;

// Appends the events in the order given, with no check on them, so a test can also build tunes
// holding values that are no note, such as -4 or 99, and pauses longer than the longest.
Tune TuneOf(const Events& events)
{
    Tune tune;
    for (const auto& [value, delay] : events)
        tune.Add(TuneEvent{value, delay});
    return tune;
}

using midifiles::MillisecondTrack;

// One row of the import table: the bytes of a MIDI file and the exact events the import must make
// of them.
struct ImportCase {
    const char* what;
    Bytes file;
    Events expected;
};

// An expected value is the MIDI note modulo 12, so 64 gives 4. An expected delay runs from a
// melody note's onset to the next one's, any silence included, and for the last note to its own
// end. In the first row 480 ticks last 500 ms, so the closing note of 240 ticks gives 250.
std::vector<ImportCase> ImportCases()
{
    std::vector<ImportCase> cases;
    cases.push_back(
        {"three notes at the default tempo of half a second a quarter",
         MidiFileBytes(
             0, 480,
             {Track().On(0, 60).Off(480, 60).On(0, 64).Off(480, 64).On(0, 67).Off(240, 67)}),
         {{0, 500}, {4, 500}, {7, 250}}});
    // Notes 60, 67 and 64 start on one tick and 67 wins, giving 7. It ends at 400 but the next
    // onset is at 500, so the gap of 100 is part of its delay.
    cases.push_back({"a chord gives its highest note",
                     MidiFileBytes(0, 1000,
                                   {MillisecondTrack()
                                        .On(0, 60)
                                        .On(0, 67)
                                        .On(0, 64)
                                        .Off(400, 60)
                                        .Off(0, 67)
                                        .Off(0, 64)
                                        .On(100, 62)
                                        .Off(300, 62)}),
                     {{7, 500}, {2, 300}}});
    // Note 60 sounds from 200 to 300 while 72 is held from 0 to 1000. Its onset must not cut the
    // held note at 200, so the first delay stays 1000.
    cases.push_back(
        {"a lower onset under a note still held adds nothing",
         MidiFileBytes(
             0, 1000,
             {MillisecondTrack().On(0, 72).On(200, 60).Off(100, 60).Off(700, 72).On(0, 64).Off(
                 500, 64)}),
         {{0, 1000}, {4, 500}}});
    // Channels count from 0 in the bytes, so 9 is channel 10. The drum onset at 200 falls inside
    // note 60, which lasts until 500; counting it would split that note's delay.
    cases.push_back({"drums on channel 10 are left out, their onsets too",
                     MidiFileBytes(0, 1000,
                                   {MillisecondTrack()
                                        .On(0, 36, 9)
                                        .On(0, 60)
                                        .Off(100, 36, 9)
                                        .On(100, 38, 9)
                                        .Off(100, 38, 9)
                                        .Off(200, 60)
                                        .On(0, 62)
                                        .Off(300, 62)}),
                     {{0, 500}, {2, 300}}});
    // 36 and 0 are multiples of 12 and give 0, 83 is 6 * 12 + 11 and gives 11, and 127 is 10 * 12
    // + 7 and gives 7.
    cases.push_back({"octaves fold onto one: C2, B5, the lowest and the highest note",
                     MidiFileBytes(0, 1000,
                                   {MillisecondTrack()
                                        .On(0, 36)
                                        .Off(100, 36)
                                        .On(0, 83)
                                        .Off(100, 83)
                                        .On(0, 0)
                                        .Off(100, 0)
                                        .On(0, 127)
                                        .Off(100, 127)}),
                     {{0, 100}, {11, 100}, {0, 100}, {7, 100}}});
    // The onsets lie 120,000 ms apart and the last note lasts 90,000 ms, so the row holds as long
    // as the longest pause is no more than 90,000 ms.
    cases.push_back(
        {"pauses longer than a tune's longest are cut to it",
         MidiFileBytes(
             0, 1000, {MillisecondTrack().On(0, 60).Off(1000, 60).On(119'000, 62).Off(90'000, 62)}),
         {{0, kLongestPauseMs}, {2, kLongestPauseMs}}});
    // At 500,000 microseconds a quarter the first 1000 ticks last 500 ms. After the change to
    // 2,000,000 a tick lasts 2 ms, so 500 ticks give 1000 and 250 ticks give 500.
    cases.push_back({"a tempo change is honoured from its tick on",
                     MidiFileBytes(0, 1000,
                                   {Track()
                                        .Tempo(0, 500'000)
                                        .On(0, 60)
                                        .Off(1000, 60)
                                        .Tempo(0, 2'000'000)
                                        .On(0, 64)
                                        .Off(500, 64)
                                        .On(0, 67)
                                        .Off(250, 67)}),
                     {{0, 500}, {4, 1000}, {7, 500}}});
    // The tempo track governs the other tracks too. The melody's onsets are at ticks 0, 2000 and
    // 3000; from tick 2000 a tick lasts a quarter of a millisecond, so the delays are 2000, 1000 /
    // 4 = 250 and 2000 / 4 = 500. Note 69 ends on the tick it starts and still counts. The fourth
    // track's notes are higher but do not mix into the melody.
    cases.push_back(
        {"format 1: the tempo in the first track, the drums in the second, the melody in "
         "the third, the fourth's notes not heard",
         MidiFileBytes(
             1, 1000,
             {Track().Tempo(0, 1'000'000).Tempo(2000, 250'000),
              Track().On(0, 36, 9).Off(50, 36, 9).On(950, 40, 9).Off(50, 40, 9),
              Track().On(0, 65).Off(1000, 65).On(1000, 69).Off(0, 69).On(1000, 71).Off(2000, 71),
              Track().On(0, 90).Off(100, 90).On(400, 91).Off(100, 91)}),
         {{5, 2000}, {9, 250}, {11, 500}}});
    // The later events carry no status byte and reuse 0x90, the note-on of channel 1. With
    // velocity 0 it ends the note, so 60 lasts from 0 to 300 and 62 from 300 to 500.
    cases.push_back({"running status, and a note-on of velocity 0 ending a note",
                     MidiFileBytes(0, 1000,
                                   {MillisecondTrack()
                                        .At(0, {0x90, 60, 90})
                                        .At(300, {60, 0})
                                        .At(0, {62, 90})
                                        .At(200, {62, 0})}),
                     {{0, 300}, {2, 200}}});
    // Note 60 sounds on until the track's end at 750, but the higher 64 takes over at 400. The
    // last delay comes from the end of 64 at 500, hence 100 and not 350.
    cases.push_back({"a note never ended lasts to the end of its track",
                     MidiFileBytes(0, 1000,
                                   {MillisecondTrack().On(0, 60).On(400, 64).Off(100, 64).At(
                                       250, {0xFF, 0x01, 0x01, 'x'})}),
                     {{0, 400}, {4, 100}}});
    return cases;
}

TEST(MidiImport, MakesATuneOfTheMelody)
{
    // The tune starts with an event that no row expects, so an import that appended instead of
    // replacing would show. The problem text must stay empty on success.
    for (const ImportCase& c : ImportCases()) {
        SCOPED_TRACE(c.what);
        Tune tune = TuneOf({{3, 3}});  // replaced whole
        std::string problem;
        ASSERT_TRUE(ImportMidiBytes(c.file.data(), c.file.size(), tune, problem)) << problem;
        EXPECT_EQ(EventsOf(tune), c.expected);
        EXPECT_TRUE(problem.empty()) << problem;
    }
}

// A refused import must do three things: return false, give a reason and leave the tune's events
// as they were.
TEST(MidiImport, RefusesWhatHoldsNoMelodyWithAReasonAndKeepsTheTune)
{
    Bytes truncated = MidiFileBytes(0, 1000, {MillisecondTrack().On(0, 60).Off(100, 60)});
    // The track's length field is left as written, so it now promises nine bytes more than the
    // file has.
    truncated.resize(truncated.size() - 9);
    Bytes badChunkLength = MidiFileBytes(0, 1000, {MillisecondTrack().On(0, 60).Off(100, 60)});
    // The header chunk takes 14 bytes and the track's tag 4 more, so this is the top byte of the
    // track's big-endian length.
    badChunkLength[14 + 4] = 0x7F;  // the track claims far more bytes than the file holds
    // The header alone declares six bytes of content but has four: format and track count are
    // there, the timing is not. In the frames case the top bit of 0xE728 is set, which marks
    // timing in frames instead of ticks a quarter.
    const std::pair<const char*, Bytes> cases[] = {
        {"nothing at all", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
        {"a header alone", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1}},
        {"a track cut short", truncated},
        {"a track longer than the file", badChunkLength},
        {"a tune file", Bytes{0, 0, 0, 0, 0xF4, 0x01, 0, 0, 4, 0, 0, 0, 0xF4, 0x01, 0, 0}},
        {"tempo and no notes", MidiFileBytes(0, 1000, {MillisecondTrack()})},
        {"only drums",
         MidiFileBytes(1, 1000, {MillisecondTrack(), Track().On(0, 36, 9).Off(100, 36, 9)})},
        {"timing in frames", MidiFileBytes(0, 0xE728, {Track().On(0, 60).Off(100, 60)})},
    };
    // Each row gets a fresh tune of two events to compare afterwards. For the row without bytes
    // the size is 0 and the data pointer may be null.
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Tune tune = TuneOf({{1, 250}, {5, 125}});
        std::string problem;
        EXPECT_FALSE(ImportMidiBytes(bytes.data(), bytes.size(), tune, problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(EventsOf(tune), (Events{{1, 250}, {5, 125}}));
    }
    // The import by path keeps the same promise when the file cannot be opened.
    Tune tune = TuneOf({{1, 250}});
    std::string problem;
    EXPECT_FALSE(ImportMidiTune("no/such/folder/tune.mid", tune, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(EventsOf(tune), (Events{{1, 250}}));
}

// A file of this test alone, removed again at the end.
class ScratchFile {
public:
    // Only makes up a path; the file appears when a test writes to it. The process id keeps test
    // programs running at the same time apart.
    explicit ScratchFile(const std::string& name)
        : m_path(fs::temp_directory_path() /
                 ("kelumi-midi-" + std::to_string(::getpid()) + "-" + name))
    {
    }
    ~ScratchFile()
    {
        // The overload with an error code does not throw, which matters in a destructor, and a
        // file that was never written is no error to it.
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    std::string Path() const { return m_path.string(); }
    // Reads in binary so that no byte is changed. A file that cannot be opened gives an empty
    // result.
    Bytes Contents() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path m_path;
};

TEST(MidiExport, WritesOneTrackOfMiddleCsOctaveAtAMillisecondATick)
{
    ScratchFile file("export.mid");
    std::string problem;
    // -4 and 99 lie outside the notes 0 to 11, and the last note has no pause, so the export has
    // to deal with skipped events and with a note of no length.
    ASSERT_TRUE(ExportMidiTune(file.Path(),
                               TuneOf({{0, 250}, {11, 1}, {-4, 100}, {99, 50}, {6, 0}}), problem))
        << problem;
    const Bytes bytes = file.Contents();
    // Format 0, one track, 1000 ticks a quarter; a quarter lasts 1,000,000 microseconds.
    const Bytes header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x03, 0xE8};
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14), header);
    // The three bytes after the length 0x03 are 0x0F4240, which is 1,000,000. The search accepts
    // the tempo event wherever it stands in the file.
    const Bytes tempo = {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tempo.begin(), tempo.end()), bytes.end());

    MidiFileNotes read;
    // Reading the file back gives each note both in ticks and in milliseconds; the two must agree,
    // because a tick lasts one millisecond.
    ASSERT_TRUE(ReadMidiBytes(bytes.data(), bytes.size(), read, problem)) << problem;
    EXPECT_EQ(read.format, 0);
    EXPECT_EQ(read.tracks, 1);
    // The values that are no note are left out, their pauses kept in the gap.
    std::vector<std::vector<std::int64_t>> notes;
    for (const MidiNote& note : read.notes)
        notes.push_back(
            {note.note, note.onsetTick, note.onsetMs, note.endTick, note.endMs, note.channel});
    // The notes are 60 plus the value. Note 71 starts at 250 and lasts 1 + 100 + 50 ms, its own
    // pause and those of the two skipped events, so it ends at 401. Note 66 starts there and has
    // no length.
    EXPECT_EQ(notes, (std::vector<std::vector<std::int64_t>>{{60, 0, 0, 250, 250, 0},
                                                             {71, 250, 250, 401, 401, 0},
                                                             {66, 401, 401, 401, 401, 0}}));
}

// 12 and -1 are the nearest values on either side of the notes, so this tune has nothing to
// export, and no file may be created for it.
TEST(MidiExport, RefusesATuneWithoutNotesAndAFileThatCannotBeWritten)
{
    std::string problem;
    EXPECT_FALSE(ExportMidiTune((fs::temp_directory_path() / "kelumi-never.mid").string(),
                                TuneOf({{12, 100}, {-1, 100}}), problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "kelumi-never.mid"));
    // Without this the reason left by the first refusal would satisfy the check on the second.
    problem.clear();
    EXPECT_FALSE(ExportMidiTune("no/such/folder/tune.mid", TuneOf({{0, 100}}), problem));
    EXPECT_FALSE(problem.empty());
}

// The tune as it plays: each pause cut to what the tune activities hold it.
Events AsPlayed(const Tune& tune)
{
    Events events;
    // A negative pause counts as 0. Values are kept as they are.
    for (Tune::INT_PTR i = 0; i < tune.GetSize(); ++i)
        events.push_back({tune[i].value, std::clamp(tune[i].delayMs, 0, kLongestPauseMs)});
    return events;
}

// Fits tunes whose values all lie in 0 to 11: the export leaves other values out, while AsPlayed
// would still expect them back.
void ExpectRoundTrip(const Tune& tune, const std::string& name)
{
    ScratchFile file(name + ".mid");
    std::string problem;
    ASSERT_TRUE(ExportMidiTune(file.Path(), tune, problem)) << problem;
    Tune back;
    ASSERT_TRUE(ImportMidiTune(file.Path(), back, problem)) << problem;
    EXPECT_EQ(EventsOf(back), AsPlayed(tune));
}

TEST(MidiRoundTrip, NotesAndPausesComeBackToTheMillisecond)
{
    // The pauses in the scale all differ, so a swapped or merged one shows. In the repeated note
    // each one ends on the tick where the next of the same pitch starts, at 120, 240 and 241, and
    // they must still come back as four events. The pause of 1,000,000 must return as the longest
    // allowed.
    const std::pair<const char*, Events> cases[] = {
        {"one note", {{9, 0}}},
        {"every note, up and down",
         {{0, 1},
          {1, 2},
          {2, 3},
          {3, 5},
          {4, 7},
          {5, 11},
          {6, 13},
          {7, 17},
          {8, 19},
          {9, 23},
          {10, 29},
          {11, 31},
          {10, 37},
          {0, 41}}},
        {"the same note again and again", {{4, 120}, {4, 120}, {4, 1}, {4, 120}}},
        {"the longest pauses, and longer ones cut",
         {{0, kLongestPauseMs}, {2, 1'000'000}, {7, kLongestPauseMs}}},
        {"a recording's odd pauses", {{0, 333}, {5, 1234}, {11, 587}, {3, 2}, {8, 999}}},
    };
    // The rows can share one file name, since each round trip removes its file before the next
    // begins.
    for (const auto& [what, events] : cases) {
        SCOPED_TRACE(what);
        ExpectRoundTrip(TuneOf(events), "case");
    }
}

TEST(MidiRoundTrip, EveryShippedTuneComesBackUnchanged)
{
    int tunes = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(KELUMI_SOURCE_DIR) / "media" / "Tunes")) {
        if (entry.path().extension() != ".tun")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        Tune tune;
        ASSERT_TRUE(LoadTuneFile(entry.path().string(), tune));
        // A tune without events could not be exported, so it is caught here, under the name of its
        // file.
        ASSERT_GT(tune.GetSize(), 0);
        ExpectRoundTrip(tune, "shipped");
        ++tunes;
    }
    // Guards against a loop that found nothing to check and would otherwise pass.
    EXPECT_GE(tunes, 3);
}

}  // namespace
