// An output with nothing to play is paused, so that its mixer stops waking the machine, and the
// next sound resumes it: the sound then plays as it would have. Sounds that still play, or loop,
// keep it running, and a loopback output is never paused. These run on OpenAL Soft's silent
// output, which mixes in real time like a sound card.
#include <chrono>
#include <functional>
#include <thread>

#include "tests/dsound/LoopbackDevice.h"

namespace {

constexpr int kShortQuietMs = 40;

// Waits, polling, for a condition that the device reaches in its own time; false if it never does.
bool Eventually(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// On the default output, which mixes in its own time, quiet for only kShortQuietMs before it
// pauses.
class IdleOutput : public SoundDeviceTest {
protected:
    IdleOutput() : SoundDeviceTest(SoundOutputForTest::DefaultDevice) {}

    void SetUp() override
    {
        m_previousQuiet = SetQuietBeforePauseForTest(kShortQuietMs);
        SoundDeviceTest::SetUp();
    }
    void TearDown() override
    {
        SoundDeviceTest::TearDown();
        SetQuietBeforePauseForTest(m_previousQuiet);
    }

    // frames of 16-bit mono at 44100 Hz, not silent.
    IDirectSoundBuffer* Sound(int frames) { return MonoBuffer(Ramp(frames, 100, 1)); }

    static bool Playing(IDirectSoundBuffer* buffer)
    {
        return (Status(buffer) & DSBSTATUS_PLAYING) != 0;
    }

    static DWORD Position(IDirectSoundBuffer* buffer)
    {
        DWORD play = 0;
        EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
        return play;
    }

    bool Paused() { return IsOutputPausedForTest(m_device); }

    int m_previousQuiet = 0;
};

TEST_F(IdleOutput, AQuietOutputPausesAndTheNextSoundResumesItAndPlaysToItsEnd)
{
    IDirectSoundBuffer* note = Sound(2205);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(Eventually([&] { return Paused(); })) << "an output with nothing to play pauses";
    ASSERT_EQ(note->Play(0, 0, 0), DS_OK);
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(Eventually([&] { return !Playing(note); })) << "the sound ends";
    ASSERT_TRUE(Eventually([&] { return Paused(); })) << "the quiet output pauses";

    ASSERT_EQ(note->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(note->Play(0, 0, 0), DS_OK);
    EXPECT_FALSE(Paused()) << "Play resumes the output before its sound starts";
    // A paused mixer would hold the sound at its start, playing for ever.
    EXPECT_TRUE(Eventually([&] { return !Playing(note) || Position(note) > 0; }))
        << "the sound moves on";
    EXPECT_TRUE(Eventually([&] { return !Playing(note); })) << "and ends";
    EXPECT_TRUE(Eventually([&] { return Paused(); })) << "then the output pauses again";
}

TEST_F(IdleOutput, SoundsThatPlayOnOrLoopKeepTheOutputRunningUntilTheyStop)
{
    IDirectSoundBuffer* loop = Sound(441);
    IDirectSoundBuffer* longNote = Sound(44100 * 2);
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(longNote, nullptr);
    ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    ASSERT_EQ(longNote->Play(0, 0, 0), DS_OK);
    // Many quiet periods long, while nobody asks after the long note.
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * kShortQuietMs));
    EXPECT_FALSE(Paused()) << "a sound that may still be playing keeps the output running";
    EXPECT_TRUE(Playing(loop));

    ASSERT_EQ(longNote->Stop(), DS_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * kShortQuietMs));
    EXPECT_FALSE(Paused()) << "the loop still plays";
    EXPECT_TRUE(Playing(loop));

    ASSERT_EQ(loop->Stop(), DS_OK);
    EXPECT_TRUE(Eventually([&] { return Paused(); })) << "with both stopped the output pauses";
    // A stopped sound played again goes on from where it stopped, on the resumed output.
    const DWORD stoppedAt = Position(longNote);
    ASSERT_EQ(longNote->Play(0, 0, 0), DS_OK);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Eventually([&] { return Position(longNote) > stoppedAt; }));
}

TEST_F(IdleOutput, ReleasingASoundingBufferCountsAsItsEnd)
{
    IDirectSoundBuffer* note = Sound(44100 * 2);
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    note->Release();
    m_buffers.clear();
    EXPECT_TRUE(Eventually([&] { return Paused(); }));
}

using LoopbackOutput = LoopbackDevice;

TEST_F(LoopbackOutput, IsNeverPausedAndRendersEverySoundFromItsFirstFrame)
{
    const int previousQuiet = SetQuietBeforePauseForTest(kShortQuietMs);
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(100));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Left(4096);
    EXPECT_EQ(Status(buffer) & DSBSTATUS_PLAYING, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * kShortQuietMs));
    EXPECT_FALSE(IsOutputPausedForTest(m_device));

    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    std::vector<double> heard = Left(100);
    std::vector<std::int16_t> samples = Ramp(100);
    ASSERT_EQ(heard.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(heard[i], samples[i], 0.01) << "frame " << i;
    SetQuietBeforePauseForTest(previousQuiet);
}

}  // namespace
