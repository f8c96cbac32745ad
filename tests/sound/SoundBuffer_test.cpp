// Loading, playing and polling sounds through the engine, heard through a device that mixes into
// memory; the boxes a bad file brings.
#include <filesystem>
#include <unistd.h>

#include "platform/core/Runtime.h"
#include "tests/sound/fixtures/SoundEngineFixture.h"

using namespace wavefiles;

namespace {

using SoundBufferLoad = SoundEngineOnLoopback;

TEST_F(SoundBufferLoad, ALoadedSoundIsStoppedAtFullVolumeAndPlaysOnceToItsEnd)
{
    CSoundBuffer& note = NewRecord();
    ASSERT_EQ(note.Load(Constant("note.wav", 300, 4000).c_str()), 0);
    EXPECT_TRUE(m_dialogs.Requests().empty());
    EXPECT_EQ(note.m_size, 600u);
    ASSERT_NE(note.m_buffer, nullptr);
    LONG volume = 1;
    ASSERT_EQ(note.m_buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, 0);
    EXPECT_FALSE(note.IsPlaying());
    EXPECT_TRUE(AllNear(Hear(50), 0));

    ASSERT_EQ(note.Play(false), S_OK);
    EXPECT_TRUE(note.IsPlaying());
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
    EXPECT_TRUE(AllNear(Hear(1000), 3000));
    EXPECT_TRUE(ambient.IsPlaying());
    ambient.Stop();
    EXPECT_FALSE(ambient.IsPlaying());
    EXPECT_TRUE(AllNear(Hear(200), 0));
}

TEST_F(SoundBufferLoad, LoadingTheSameRecordAgainSilencesAndReleasesTheFirstBuffer)
{
    CSoundBuffer& ambient = NewRecord();
    int freeVoices = FreeVoicesForTest(g_soundDevice);
    ASSERT_EQ(ambient.Load(Constant("wave.wav", 100, 3000).c_str()), 0);
    ASSERT_EQ(ambient.Play(true), S_OK);
    EXPECT_TRUE(AllNear(Hear(200), 3000));
    ASSERT_EQ(ambient.Load(Constant("space.wav", 80, -2000).c_str()), 0);
    EXPECT_EQ(FreeVoicesForTest(g_soundDevice), freeVoices - 1);
    EXPECT_FALSE(ambient.IsPlaying());
    EXPECT_EQ(ambient.m_size, 160u);
    EXPECT_TRUE(AllNear(Hear(200), 0));
    ASSERT_EQ(ambient.Play(true), S_OK);
    EXPECT_TRUE(AllNear(Hear(200), -2000));
}

// Whether this process still has the file open.
bool IsOpen(const std::filesystem::path& file)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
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
    SoundShutdown();
    EXPECT_FALSE(IsOpen(second));
    EXPECT_EQ(g_waveReader, nullptr);
    a.m_buffer->Release();
    b.m_buffer->Release();
    a.m_buffer = b.m_buffer = nullptr;
    SetSoundOutputForTest(SoundOutputForTest::Loopback);
    ASSERT_EQ(SoundStartup(nullptr), S_OK);
    SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
}

struct BadFileCase {
    const char* name;
    Bytes file;  // empty: no file at all
    std::vector<std::string> titles;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class SoundBufferBadFiles : public SoundEngineOnLoopback, public testing::WithParamInterface<BadFileCase> {};

TEST_P(SoundBufferBadFiles, ShowTheirBoxesAndLeaveTheRecordEmpty)
{
    const BadFileCase& c = GetParam();
    std::string path = c.file.empty() ? (m_folder / "missing.wav").string() : File("bad.wav", c.file);
    CSoundBuffer& sound = NewRecord();
    EXPECT_EQ(sound.Load(path.c_str()), 1);
    EXPECT_EQ(sound.m_buffer, nullptr);
    ASSERT_EQ(Titles(), c.titles);
    for (const DialogRequest& request : m_dialogs.Requests()) {
        EXPECT_EQ(request.text, "Kelumi");
        EXPECT_EQ(request.style, MB_ICONERROR);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SoundBufferBadFiles, testing::Values(
    BadFileCase{"missing", {}, {"Bad wave file.", "Error openning file."}},
    BadFileCase{"not_wave", RiffFile({PcmFormat(), Data(Ramp16(10))}, "AVI "), {"Bad wave file.", "Error openning file."}},
    BadFileCase{"no_data", RiffFile({PcmFormat()}), {"Bad wave file.", "Error openning file."}},
    BadFileCase{"empty_data", MonoWave({}), {"Error openning file."}},
    BadFileCase{"three_channels", RiffFile({PcmFormat(3), Data(Ramp16(30))}), {"Error openning file."}},
    BadFileCase{"compressed", RiffFile({OtherFormat(2, 0, 0), Data(Ramp16(30))}), {"Error openning file."}}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(SoundBufferLoad, DataLongerThanTheFileFailsQuietlyAndLeavesAnUnfilledBuffer)
{
    Chunk lying = Data(Ramp16(10));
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
    EXPECT_EQ(empty.RestoreIfLost(), S_OK);
    EXPECT_EQ(empty.m_buffer, nullptr);
    EXPECT_TRUE(m_dialogs.Requests().empty());
}

// A clock that counts the sleeps instead of sleeping.
class CountingClock : public RuntimeClock {
public:
    int Now() override { return m_now; }
    void Sleep(int ms) override
    {
        m_now += ms;
        ++m_sleeps;
    }
    int m_now = 0;
    int m_sleeps = 0;
};

TEST_F(SoundBufferLoad, ALostBufferIsRestoredAndRefilledFromTheLastFileWhenPlayed)
{
    CSoundBuffer& note = NewRecord();
    ASSERT_EQ(note.Load(Constant("lost.wav", 200, 1234).c_str()), 0);
    CountingClock clock;
    SetRuntimeClock(&clock);
    MarkBufferLostForTest(note.m_buffer, 3);
    EXPECT_FALSE(note.IsPlaying());
    HRESULT played = note.Play(false);
    SetRuntimeClock(nullptr);
    ASSERT_EQ(played, S_OK);
    EXPECT_GE(clock.m_sleeps, 1);
    EXPECT_TRUE(note.IsPlaying());
    EXPECT_TRUE(AllNear(Hear(200), 1234));
}

TEST_F(SoundBufferLoad, ARefillFromAShorterFileIsRefusedRatherThanReadPastIt)
{
    CSoundBuffer& longer = NewRecord();
    CSoundBuffer& shorter = NewRecord();
    ASSERT_EQ(longer.Load(Constant("long.wav", 4000, 100).c_str()), 0);
    ASSERT_EQ(shorter.Load(Constant("short.wav", 10, 200).c_str()), 0);
    MarkBufferLostForTest(longer.m_buffer);
    EXPECT_LT(longer.Play(false), 0);
    EXPECT_FALSE(longer.IsPlaying());
}

}  // namespace
