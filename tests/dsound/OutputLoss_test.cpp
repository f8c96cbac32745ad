// The output going away and coming back, as the desktop's sound server does when it stops or
// restarts: every buffer is lost, restoring fails at once while the output is away, and once it
// can be reopened each buffer is made again, at its volume, to be written and played.
#include "tests/dsound/LoopbackDevice.h"
#include "tests/support/SoundServerLoss.h"

namespace {

using OutputLoss = SoundServerLoss<LoopbackDevice>;

TEST_F(OutputLoss, EveryBufferIsLostAndRefusesWorkButKeepsItsVolume)
{
    IDirectSoundBuffer* loop = MonoBuffer(std::vector<std::int16_t>(100, 3000));
    IDirectSoundBuffer* idle = MonoBuffer(Ramp(50));
    ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    ASSERT_EQ(loop->SetVolume(-600), DS_OK);
    Lose();

    for (IDirectSoundBuffer* buffer : {loop, idle}) {
        EXPECT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
        EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
        void* part = nullptr;
        DWORD bytes = 0;
        EXPECT_EQ(buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER),
                  DSERR_BUFFERLOST);
        DWORD position = 0;
        EXPECT_EQ(buffer->GetCurrentPosition(&position, nullptr), DSERR_BUFFERLOST);
        EXPECT_EQ(buffer->Stop(), DS_OK);
    }
    // A volume set while the output is away is the one it comes back with.
    EXPECT_EQ(idle->SetVolume(-1200), DS_OK);
    LONG volume = 0;
    ASSERT_EQ(loop->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);
    EXPECT_TRUE(RenderForTest(m_device, 10).empty());  // nothing mixes any more
}

TEST_F(OutputLoss, RestoreFailsAtOnceWhileAwayAndTriesToReopenOnlyEveryInterval)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(50));
    Lose();
    ASSERT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);

    // Away: never DSERR_BUFFERLOST, which callers wait and retry for.
    EXPECT_EQ(buffer->Restore(), DSERR_NODRIVER);
    m_clock.m_now += kOutputReopenIntervalMs;
    EXPECT_EQ(buffer->Restore(), DSERR_NODRIVER);  // an attempt, and it failed

    // Back, but the last attempt was just now: the next one waits its interval.
    ReturnAtOnce();
    m_clock.m_now += kOutputReopenIntervalMs - 1;
    EXPECT_EQ(buffer->Restore(), DSERR_NODRIVER);
    EXPECT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
    m_clock.m_now += 1;
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_TRUE(m_clock.m_sleeps.empty());
}

TEST_F(OutputLoss, ARestoredBufferComesBackSilentAndPlaysWhatIsWrittenAtItsVolume)
{
    IDirectSoundBuffer* buffer = MonoBuffer(std::vector<std::int16_t>(100, 3000));
    IDirectSoundBuffer* other = MonoBuffer(std::vector<std::int16_t>(100, 500));
    ASSERT_EQ(buffer->SetVolume(-600), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Lose();
    ASSERT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
    Return();
    ASSERT_EQ(buffer->Restore(), DS_OK);

    EXPECT_EQ(Contents(buffer), std::vector<std::int16_t>(100, 0));
    EXPECT_EQ(Status(buffer), 0u);  // restored, but not playing until played
    EXPECT_TRUE(Silent(Left(50)));
    Write(buffer, std::vector<std::int16_t>(100, 4000));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    const double gain = std::pow(10.0, -600 / 2000.0);
    for (double sample : Left(300))
        ASSERT_NEAR(sample, 4000 * gain, 0.05);
    // The buffer not yet restored stays lost on the new output.
    EXPECT_EQ(Status(other), DSBSTATUS_BUFFERLOST);
}

TEST_F(OutputLoss, ABufferMadeWhileAwayIsBornLostAndARestoreLaterBringsItIn)
{
    Lose();
    ASSERT_TRUE(RenderForTest(m_device, 1).empty());  // the device noticed
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(Create(Pcm(1, 44100, 16), 200, &buffer), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
    Return();
    ASSERT_EQ(buffer->Restore(), DS_OK);
    Write(buffer, std::vector<std::int16_t>(100, -700));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    std::vector<double> heard = Left(150);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(heard[i], -700, 0.01) << i;
    EXPECT_TRUE(Silent({heard.begin() + 100, heard.end()}));
}

TEST_F(OutputLoss, AnOutputLostAgainAfterItsReturnLosesTheBuffersAgain)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(50));
    for (int round = 0; round < 2; ++round) {
        Lose();
        ASSERT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST) << round;
        Return();
        ASSERT_EQ(buffer->Restore(), DS_OK) << round;
        Write(buffer, Ramp(50));
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        EXPECT_NEAR(Left(1)[0], 100, 0.01) << round;
    }
}

// The samples a buffer shares with its duplicates are lost with the output once, and whatever is
// written through any of them after the return is what every one of them plays.
TEST_F(OutputLoss,
       AnOriginalAndItsDuplicateAreLostTogetherAndComeBackOnTheSamplesWrittenThroughEither)
{
    IDirectSoundBuffer* original = MonoBuffer(std::vector<std::int16_t>(100, 3000));
    IDirectSoundBuffer* duplicate = Duplicate(original);
    ASSERT_EQ(duplicate->SetVolume(-600), DS_OK);
    ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Lose();
        EXPECT_EQ(Status(original), DSBSTATUS_BUFFERLOST);
        EXPECT_EQ(Status(duplicate), DSBSTATUS_BUFFERLOST);
        IDirectSoundBuffer* refused = nullptr;
        EXPECT_EQ(m_device->DuplicateSoundBuffer(original, &refused), DSERR_BUFFERLOST);
        Return();

        ASSERT_EQ(duplicate->Restore(), DS_OK);
        EXPECT_EQ(Contents(duplicate), std::vector<std::int16_t>(100, 0));
        const std::int16_t level = static_cast<std::int16_t>(4000 + round);
        Write(duplicate, std::vector<std::int16_t>(100, level));
        ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        for (double sample : Left(300))
            ASSERT_NEAR(sample, level * std::pow(10.0, -600 / 2000.0), 0.05);

        // Restored after it, the original finds those samples, and so does a new duplicate.
        ASSERT_EQ(original->Restore(), DS_OK);
        EXPECT_EQ(Contents(original), std::vector<std::int16_t>(100, level));
        IDirectSoundBuffer* after = Duplicate(original);
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(duplicate->Stop(), DS_OK);
        ASSERT_EQ(after->Play(0, 0, 0), DS_OK);
        std::vector<double> heard = Left(150);
        for (int i = 0; i < 100; ++i)
            ASSERT_NEAR(heard[i], level, 0.01) << i;
        EXPECT_TRUE(Silent({heard.begin() + 100, heard.end()}));
        ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }
}

TEST_F(OutputLoss, BuffersAndTheDeviceReleaseCleanlyWhileTheOutputIsAway)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(50));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Lose();
    ASSERT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
    m_buffers.clear();
    EXPECT_EQ(buffer->Release(), 0u);
    IDirectSoundBuffer* kept = nullptr;
    ASSERT_EQ(Create(Pcm(1, 44100, 16), 20, &kept), DS_OK);
    EXPECT_EQ(m_device->Release(), 0u);  // the fixture releases kept afterwards
    m_device = nullptr;
}

}  // namespace
