// Loading, playing and polling sounds through the engine, heard through a device that mixes into
// memory; the boxes a bad file brings.
#include <filesystem>
#include <unistd.h>

#include "platform/core/Runtime.h"
#include "sound/BufferFiles.h"
#include "tests/sound/fixtures/SoundEngineFixture.h"
#include "tests/support/SoundServerLoss.h"

using namespace wavefiles;

namespace {

using SoundBufferLoad = SoundEngineOnLoopback;

TEST_F(SoundBufferLoad, ALoadedSoundIsStoppedAtFullVolumeAndPlaysOnceToItsEnd)
{
    CSoundBuffer& note = NewRecord();
    ASSERT_EQ(note.Load(Constant("note.wav", 300, 4000).c_str()), 0);
    EXPECT_TRUE(m_dialogs.Requests().empty());
    // Each mono frame is one 16-bit sample, so 300 frames make 600 bytes.
    EXPECT_EQ(note.m_size, 600u);
    ASSERT_NE(note.m_buffer, nullptr);
    // DirectSound volumes run from -10000 up to 0, so the starting 1 cannot be mistaken for an
    // answer: the 0 expected below has to come from GetVolume.
    LONG volume = 1;
    ASSERT_EQ(note.m_buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, 0);
    EXPECT_FALSE(note.IsPlaying());
    EXPECT_TRUE(AllNear(Hear(50), 0));

    ASSERT_EQ(note.Play(false), S_OK);
    EXPECT_TRUE(note.IsPlaying());
    // Hearing 400 frames of a 300-frame sound runs 100 past its end. The mixing is what moves the
    // sound along, so IsPlaying is asked again only after it.
    std::vector<double> heard = Hear(400);
    EXPECT_TRUE(AllNear({heard.begin(), heard.begin() + 300}, 4000));
    EXPECT_TRUE(AllNear({heard.begin() + 300, heard.end()}, 0));
    EXPECT_FALSE(note.IsPlaying());
}

TEST_F(SoundBufferLoad, ALoopKeepsPlayingUntilStopped)
{
    CSoundBuffer& ambient = NewRecord();
    ASSERT_EQ(ambient.Load(Constant("loop.wav", 100, 3000).c_str()), 0);
    ASSERT_EQ(ambient.Play(true), S_OK);
    // A thousand frames of a 100-frame loop are ten passes, so a gap at any of the nine seams
    // would show as a value other than 3000.
    EXPECT_TRUE(AllNear(Hear(1000), 3000));
    EXPECT_TRUE(ambient.IsPlaying());
    ambient.Stop();
    EXPECT_FALSE(ambient.IsPlaying());
    EXPECT_TRUE(AllNear(Hear(200), 0));
}

TEST_F(SoundBufferLoad, LoadingTheSameRecordAgainSilencesAndReleasesTheFirstBuffer)
{
    CSoundBuffer& ambient = NewRecord();
    // Counted before the first load, so that one voice fewer after two loads proves the second
    // gave the first buffer back; a leaked buffer would make it two.
    int freeVoices = FreeVoicesForTest(g_soundDevice);
    ASSERT_EQ(ambient.Load(Constant("wave.wav", 100, 3000).c_str()), 0);
    ASSERT_EQ(ambient.Play(true), S_OK);
    EXPECT_TRUE(AllNear(Hear(200), 3000));
    ASSERT_EQ(ambient.Load(Constant("space.wav", 80, -2000).c_str()), 0);
    EXPECT_EQ(FreeVoicesForTest(g_soundDevice), freeVoices - 1);
    EXPECT_FALSE(ambient.IsPlaying());
    EXPECT_EQ(ambient.m_size, 160u);
    // The second load does not inherit the loop: nothing sounds until Play is called on the new
    // buffer.
    EXPECT_TRUE(AllNear(Hear(200), 0));
    ASSERT_EQ(ambient.Play(true), S_OK);
    EXPECT_TRUE(AllNear(Hear(200), -2000));
}

// Whether this process still has the file open.
bool IsOpen(const std::filesystem::path& file)
{
    // On Linux each entry here is a symbolic link to what the descriptor has open. The comparison
    // is by path text, so the caller must pass the path in the absolute form the kernel reports.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be gone by the time its link is read; with an error code the call then
        // returns an empty path, which matches no file, instead of throwing.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == file)
            return true;
    }
    return false;
}

TEST_F(SoundBufferLoad, TheEngineKeepsOnlyTheLastLoadedFileOpen)
{
    std::filesystem::path first = Constant("first.wav", 10, 1);
    std::filesystem::path second = Constant("second.wav", 10, 2);
    CSoundBuffer& a = NewRecord();
    CSoundBuffer& b = NewRecord();
    ASSERT_EQ(a.Load(first.c_str()), 0);
    EXPECT_TRUE(IsOpen(first));
    ASSERT_EQ(b.Load(second.c_str()), 0);
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    ASSERT_NE(g_waveReader, nullptr);
    EXPECT_NE(g_waveReader->m_file, nullptr);
    // Stopping the engine closes the reader's file, while the two records still hold their buffers
    // and are released by hand below.
    SoundShutdown();
    EXPECT_FALSE(IsOpen(second));
    EXPECT_EQ(g_waveReader, nullptr);
    a.Release();
    b.Release();
    // This test stopped the engine itself, so it starts it again on the loopback output, then puts
    // the output choice back so that later starts get the default device.
    SetSoundOutputForTest(SoundOutputForTest::Loopback);
    ASSERT_EQ(SoundStartup(nullptr), S_OK);
    SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
}

struct BadFileCase {
    const char* name;
    Bytes file;  // empty: no file at all
    std::vector<std::string> texts;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the file's bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class SoundBufferBadFiles : public SoundEngineOnLoopback,
                            public testing::WithParamInterface<BadFileCase> {};

TEST_P(SoundBufferBadFiles, ShowTheirBoxesAndLeaveTheRecordEmpty)
{
    const BadFileCase& c = GetParam();
    std::string path =
        c.file.empty() ? (m_folder / "missing.wav").string() : File("bad.wav", c.file);
    CSoundBuffer& sound = NewRecord();
    // A bad file gives 1, which is not a failure code as an HRESULT: a caller testing only for a
    // negative result would take this load for a success.
    EXPECT_EQ(sound.Load(path.c_str()), 1);
    EXPECT_EQ(sound.m_buffer, nullptr);
    ASSERT_EQ(Texts(), c.texts);
    for (const DialogRequest& request : m_dialogs.Requests()) {
        EXPECT_EQ(request.title, "Kelumi");
        EXPECT_EQ(request.style, MB_ICONERROR);
    }
}

// The cases fall into two groups. With no file, no WAVE form or no data chunk, both boxes appear;
// where the wave is well formed but has no samples, three channels or a format other than PCM,
// only the second does. The last argument names the tests, and GoogleTest allows only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundBufferBadFiles,
    testing::Values(
        BadFileCase{"missing", {}, {"Bad wave file.", "Error opening file."}},
        BadFileCase{"not_wave",
                    RiffFile({PcmFormat(), Data(Ramp16(10))}, "AVI "),
                    {"Bad wave file.", "Error opening file."}},
        BadFileCase{"no_data", RiffFile({PcmFormat()}), {"Bad wave file.", "Error opening file."}},
        BadFileCase{"empty_data", MonoWave({}), {"Error opening file."}},
        BadFileCase{
            "three_channels", RiffFile({PcmFormat(3), Data(Ramp16(30))}), {"Error opening file."}},
        BadFileCase{"compressed",
                    RiffFile({OtherFormat(2, 0, 0), Data(Ramp16(30))}),
                    {"Error opening file."}}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(SoundBufferLoad, DataLongerThanTheFileFailsQuietlyAndLeavesAnUnfilledBuffer)
{
    Chunk lying = Data(Ramp16(10));
    // The chunk claims 5000 bytes but holds only the short ramp, so the buffer is created and the
    // failure comes afterwards, when it is to be filled. That is why the record keeps a buffer
    // here, and why the result is E_FAIL without boxes rather than 1.
    lying.declaredSize = 5000;
    CSoundBuffer& sound = NewRecord();
    EXPECT_EQ(sound.Load(File("short.wav", RiffFile({PcmFormat(), lying})).c_str()), E_FAIL);
    EXPECT_TRUE(m_dialogs.Requests().empty());
    EXPECT_NE(sound.m_buffer, nullptr);
}

TEST_F(SoundBufferLoad, AnEmptyRecordNeitherPlaysNorStops)
{
    CSoundBuffer empty;
    EXPECT_FALSE(empty.IsPlaying());
    empty.Stop();
    EXPECT_EQ(empty.Play(false), E_FAIL);
    // Having nothing to restore counts as success, so S_OK here does not mean that there is a
    // buffer to play.
    EXPECT_EQ(empty.RestoreIfLost(), S_OK);
    EXPECT_EQ(empty.m_buffer, nullptr);
    EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(SoundBufferLoad, ALostBufferIsRestoredAndRefilledFromItsFileWhenPlayed)
{
    CSoundBuffer& note = NewRecord();
    ASSERT_EQ(note.Load(Constant("lost.wav", 200, 1234).c_str()), 0);
    // The clock has to be in place before Play, whose sleeps while it gets the buffer back are
    // recorded in m_sleeps.
    TestClock clock(0);
    MarkBufferLostForTest(note.m_buffer, 3);
    EXPECT_FALSE(note.IsPlaying());
    EXPECT_TRUE(note.IsLost());
    HRESULT played = note.Play(false);
    ASSERT_EQ(played, S_OK);
    EXPECT_FALSE(clock.m_sleeps.empty());
    EXPECT_TRUE(note.IsPlaying());
    EXPECT_FALSE(note.IsLost());
    // Restoring a DirectSound buffer brings back its memory but not its contents, so hearing 1234
    // shows that the samples were read again.
    EXPECT_TRUE(AllNear(Hear(200), 1234));
}

// Another file loaded since does not stand in for the buffer's own, and stays the engine's reader.
TEST_F(SoundBufferLoad, ARefillReadsTheBuffersOwnFileAndLeavesTheLastLoadsReaderAlone)
{
    CSoundBuffer& longer = NewRecord();
    CSoundBuffer& shorter = NewRecord();
    std::filesystem::path last = Constant("short.wav", 10, 200);
    ASSERT_EQ(longer.Load(Constant("long.wav", 4000, 100).c_str()), 0);
    // Loaded second on purpose: the engine's reader now stands on 10 frames of 200, and a refill
    // of the 4000-frame buffer through it would give wrong samples.
    ASSERT_EQ(shorter.Load(last.c_str()), 0);
    CWaveReader* reader = g_waveReader;
    MarkBufferLostForTest(longer.m_buffer);
    ASSERT_EQ(longer.Play(false), S_OK);
    EXPECT_TRUE(AllNear(Hear(4000), 100));
    // The same pointer alone would not show that the reader was left untouched, so its open file
    // and its data count, 10 frames of two bytes, are checked too.
    EXPECT_EQ(g_waveReader, reader);
    EXPECT_TRUE(IsOpen(last));
    EXPECT_EQ(g_waveReader->m_dataChunk.cksize, 20u);  // still standing at the start of its data
}

TEST_F(SoundBufferLoad, ARefillFromAFileThatHasShrunkIsRefusedRatherThanReadPastIt)
{
    CSoundBuffer& note = NewRecord();
    CSoundBuffer& other = NewRecord();
    std::string path = Constant("note.wav", 4000, 100);
    ASSERT_EQ(note.Load(path.c_str()), 0);
    // Loading another file makes the engine close note.wav before it is rewritten below with 10
    // frames, 20 bytes for a buffer of 8000.
    ASSERT_EQ(other.Load(Constant("other.wav", 10, 5).c_str()), 0);
    Constant("note.wav", 10, 100);
    MarkBufferLostForTest(note.m_buffer);
    EXPECT_LT(note.Play(false), 0);
    EXPECT_FALSE(note.IsPlaying());
}

TEST_F(SoundBufferLoad, ReleaseEmptiesTheRecordAndForgetsItsFile)
{
    // Counts are compared with this starting value, so files remembered for other buffers do not
    // matter.
    const std::size_t before = RememberedBufferFiles();
    CSoundBuffer& note = NewRecord();
    ASSERT_EQ(note.Load(Constant("note.wav", 10, 1).c_str()), 0);
    EXPECT_EQ(RememberedBufferFiles(), before + 1);
    note.Release();
    EXPECT_EQ(note.m_buffer, nullptr);
    EXPECT_EQ(RememberedBufferFiles(), before);
    note.Release();  // an empty record has nothing to release
    EXPECT_EQ(RememberedBufferFiles(), before);
}

// The desktop's sound server goes away and comes back (see tests/dsound/OutputLoss_test.cpp).
using SoundBufferOutputLoss = SoundServerLoss<SoundBufferLoad>;

TEST_F(SoundBufferOutputLoss, ALoopAndANoteLostTogetherEachComeBackWithTheirOwnSamples)
{
    CSoundBuffer& ambient = NewRecord();
    CSoundBuffer& note = NewRecord();
    ASSERT_EQ(ambient.Load(Constant("wave.wav", 100, 3000).c_str()), 0);
    ASSERT_EQ(ambient.Play(true), S_OK);
    ASSERT_EQ(note.Load(Constant("note.wav", 500, 1000).c_str()), 0);
    // The reader belongs to note.wav, the last file loaded; refilling the loop from wave.wav must
    // not replace it.
    CWaveReader* reader = g_waveReader;
    Lose();
    EXPECT_TRUE(ambient.IsLost());
    EXPECT_TRUE(note.IsLost());
    EXPECT_FALSE(ambient.IsPlaying());

    // Away: Play fails at once, without sleeping, and shows nothing.
    EXPECT_LT(ambient.Play(true), 0);
    // DSERR_BUFFERLOST asks for a restore, which cannot help while the output is away, so the
    // failure has to be a different one.
    EXPECT_NE(ambient.Play(true), DSERR_BUFFERLOST);
    EXPECT_TRUE(m_clock.m_sleeps.empty());
    EXPECT_TRUE(ambient.IsLost());

    Return();
    ASSERT_EQ(ambient.Play(true), S_OK);
    EXPECT_TRUE(AllNear(Hear(300), 3000));
    ASSERT_EQ(note.Play(false), S_OK);
    std::vector<double> heard = Hear(600);
    // Both sound together for the note's 500 frames, 3000 + 1000 = 4000, and the loop goes on
    // alone for the last 100.
    EXPECT_TRUE(AllNear({heard.begin(), heard.begin() + 500}, 4000));
    EXPECT_TRUE(AllNear({heard.begin() + 500, heard.end()}, 3000));
    EXPECT_EQ(g_waveReader, reader);
    EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(SoundBufferOutputLoss, ALoadWhileAwayFailsQuietlyAndTheFirstLoadAfterTheReturnSounds)
{
    std::string path = Constant("note.wav", 200, 2500);
    Lose();
    // While the output is away, rendering yields no frames at all, not silent ones. Checking this
    // first makes sure the load below really meets a missing output.
    ASSERT_TRUE(RenderForTest(g_soundDevice, 1).empty());
    CSoundBuffer& during = NewRecord();
    EXPECT_LT(during.Load(path.c_str()), 0);
    EXPECT_TRUE(during.IsLost());
    EXPECT_FALSE(during.IsPlaying());
    // Released while still away, so what is heard after the return can come only from the new
    // record.
    during.Release();
    EXPECT_TRUE(m_dialogs.Requests().empty());

    Return();
    CSoundBuffer& after = NewRecord();
    ASSERT_EQ(after.Load(path.c_str()), 0);
    ASSERT_EQ(after.Play(false), S_OK);
    EXPECT_TRUE(AllNear(Hear(200), 2500));
    EXPECT_TRUE(m_clock.m_sleeps.empty());
}

}  // namespace
