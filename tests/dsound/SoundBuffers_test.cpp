// What the device plays, heard through a device that mixes into memory.
#include "tests/dsound/LoopbackDevice.h"

namespace {

using SoundBuffers = LoopbackDevice;

// Each rendered frame is a left and a right float, so 200 frames give 400 values, and multiplying
// by 32768 brings them back to the 16-bit scale of the samples. Comparison starts at frame 0, so a
// fade-in at the start of playback would fail here.
TEST_F(SoundBuffers, ABufferReachesBothOutputsUnchangedFromTheFirstFrame)
{
    std::vector<std::int16_t> samples = Ramp(200);
    IDirectSoundBuffer* buffer = MonoBuffer(samples);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    std::vector<float> mix = RenderForTest(m_device, 200);
    ASSERT_EQ(mix.size(), 400u);
    for (int i = 0; i < 200; ++i) {
        ASSERT_NEAR(mix[2 * i] * 32768.0, samples[i], 0.01) << "left, frame " << i;
        ASSERT_NEAR(mix[2 * i + 1] * 32768.0, samples[i], 0.01) << "right, frame " << i;
    }
}

TEST_F(SoundBuffers, StereoAndEightBitSoundsKeepTheirSidesAndLevels)
{
    IDirectSoundBuffer* stereo = nullptr;
    // A stereo 16-bit frame takes 4 bytes, so this buffer holds 10 frames.
    ASSERT_EQ(Create(Pcm(2, 44100, 16), 4 * 10, &stereo), DS_OK);
    void* part = nullptr;
    DWORD bytes = 0;
    // DSBLOCK_ENTIREBUFFER makes the lock ignore its byte count, so the 0 passed here still yields
    // all 40 bytes.
    ASSERT_EQ(stereo->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    ASSERT_EQ(bytes, 40u);
    auto* frames = static_cast<std::int16_t*>(part);
    for (int i = 0; i < 10; ++i) {
        frames[2 * i] = 1000;
        frames[2 * i + 1] = -2000;
    }
    ASSERT_EQ(stereo->Unlock(part, bytes, nullptr, 0), DS_OK);

    IDirectSoundBuffer* eightBit = nullptr;
    ASSERT_EQ(Create(Pcm(1, 44100, 8), 10, &eightBit), DS_OK);
    ASSERT_EQ(eightBit->Lock(0, 10, &part, &bytes, nullptr, nullptr, 0), DS_OK);
    // Eight-bit samples are unsigned around 128: 0xC0 is 192, and (192 - 128) / 128 = 0.5.
    std::memset(part, 0xC0, 10);  // half of full scale above the unsigned middle
    ASSERT_EQ(eightBit->Unlock(part, bytes, nullptr, 0), DS_OK);

    ASSERT_EQ(stereo->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(eightBit->Play(0, 0, 0), DS_OK);
    // Nothing is rendered between the two Play calls, so both sounds start at the same frame and
    // add up. The left side is 0.0305 + 0.5 and the right side -0.0610 + 0.5; the mono sound goes
    // to both sides at full level.
    std::vector<float> mix = RenderForTest(m_device, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(mix[2 * i], 1000 / 32768.0 + 0.5, 1e-4) << "frame " << i;
        EXPECT_NEAR(mix[2 * i + 1], -2000 / 32768.0 + 0.5, 1e-4) << "frame " << i;
    }
}

TEST_F(SoundBuffers, VolumeIsHundredthsOfADecibelAndAValueOutsideTheRangeChangesNothing)
{
    IDirectSoundBuffer* buffer = MonoBuffer(std::vector<std::int16_t>(100, 10000));
    // Starts outside the valid range, so a GetVolume that wrote nothing could not pass for
    // DSBVOLUME_MAX, which is 0.
    LONG volume = 1;
    ASSERT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, DSBVOLUME_MAX);
    ASSERT_EQ(buffer->SetVolume(-600), DS_OK);
    // One step beyond each end of the range, -10000 to 0. Both calls must be refused and leave the
    // -600 set before them.
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    ASSERT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);

    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // The volume was set before Play, so the first frame must already be at the lower level: 10000
    // * 10^-0.3 is about 5012.
    std::vector<double> heard = Left(50);
    // Six decibels down is a gain of 10^(-600/2000).
    for (double s : heard)
        ASSERT_NEAR(s, 10000 * std::pow(10.0, -0.3), 0.5);

    // A change while playing glides to its new level within one mixing period, without a click.
    EXPECT_EQ(buffer->SetVolume(DSBVOLUME_MIN), DS_OK);
    // These frames are thrown away to let the glide finish. The 100-frame buffer is looping, so
    // the silence checked next comes from the volume and not from the sound having ended.
    Left(4096);
    // The lowest volume, 100 dB down, is silence.
    EXPECT_TRUE(Silent(Left(50)));
}

TEST_F(SoundBuffers, ASoundPlayedOnceEndsByItselfAndIsSilentAfterwards)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(300));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
    std::vector<double> heard = Left(400);
    // The last sample of the 300-frame ramp, 3090, must be heard in full; the 100 frames rendered
    // beyond it must be silent.
    EXPECT_NEAR(heard[299], 100 + 299 * 10, 0.01);
    EXPECT_TRUE(Silent({heard.begin() + 300, heard.end()}));
    // The playing bit clears through rendering alone, with no call to Stop.
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_TRUE(Silent(Left(100)));
}

TEST_F(SoundBuffers, ALoopWrapsWithoutAGapUntilStopped)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(128));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // Five whole passes and 17 frames of a sixth, 657 frames in all. Frame 127 is 1370 and frame
    // 128 must be 100 again, so one lost or repeated frame at a wrap shifts all that follow.
    std::vector<double> heard = Left(128 * 5 + 17);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], 100 + static_cast<int>(i % 128) * 10, 0.01) << "frame " << i;
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_TRUE(Silent(Left(300)));
}

TEST_F(SoundBuffers, StopKeepsThePositionAndPlayGoesOnFromIt)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(1000));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Left(250);
    ASSERT_EQ(buffer->Stop(), DS_OK);
    DWORD play = 0;
    DWORD write = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, 500u);  // bytes: 250 frames of 2
    // Rendering while stopped must not move the position: the next Play is expected to start at
    // frame 250, with the value 2600.
    EXPECT_TRUE(Silent(Left(100)));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_NEAR(Left(1)[0], 100 + 250 * 10, 0.01);

    ASSERT_EQ(buffer->Stop(), DS_OK);
    // The position is given in bytes, so 20 means frame 10, whose sample is 200.
    ASSERT_EQ(buffer->SetCurrentPosition(20), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_NEAR(Left(1)[0], 100 + 10 * 10, 0.01);
}

TEST_F(SoundBuffers, ALockNearTheEndWrapsToTheStart)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(50));
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // The buffer is 100 bytes long. A lock of 30 bytes from offset 90 gets 10 up to the end and
    // the other 20 from the start; byte 90 is frame 45, with the value 550.
    ASSERT_EQ(buffer->Lock(90, 30, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    EXPECT_EQ(firstBytes, 10u);
    EXPECT_EQ(secondBytes, 20u);
    EXPECT_EQ(static_cast<std::int16_t*>(first)[0], 100 + 45 * 10);
    EXPECT_EQ(static_cast<std::int16_t*>(second)[0], 100);
    EXPECT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
    // The same wrapping range, but with no second pointer to report the wrapped part through, so
    // the lock is refused.
    EXPECT_EQ(buffer->Lock(90, 30, &first, &firstBytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    // Offset 100 is the buffer's size, one past its last byte.
    EXPECT_EQ(buffer->Lock(100, 2, &first, &firstBytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    int elsewhere = 0;
    // Unlock accepts only memory that lies in the buffer, not just any pointer.
    EXPECT_EQ(buffer->Unlock(&elsewhere, 2, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(SoundBuffers, ALostBufferStopsLosesItsSoundAndComesBackEmptyWhenRestored)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(400));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // The 2 is how many Restore calls fail before one succeeds, which is why the third call below
    // is the first to return DS_OK.
    MarkBufferLostForTest(buffer, 2);
    // An exact comparison: losing the buffer also clears the playing and looping bits.
    EXPECT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
    EXPECT_TRUE(Silent(Left(100)));
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    void* part = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 2, &part, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);

    EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DS_OK);
    // Restore does not resume the loop that ran before the loss; the buffer has to be played
    // again.
    EXPECT_EQ(Status(buffer), 0u);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_TRUE(Silent(Left(100)));  // the contents must be written again
}

TEST_F(SoundBuffers, ReleasingTheDeviceEndsItsBuffersWhichCanStillBeReleased)
{
    IDirectSoundBuffer* buffer = MonoBuffer(Ramp(100));
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // A result of 0 means this was the last reference: a living buffer does not keep the device
    // alive.
    EXPECT_EQ(m_device->Release(), 0u);
    // The device is gone after its last Release, so the fixture's pointer must not be used again.
    m_device = nullptr;
    EXPECT_EQ(Status(buffer), 0u);
    // Play and Stop report the missing device, while GetVolume still answers.
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_NODRIVER);
    EXPECT_EQ(buffer->Stop(), DSERR_NODRIVER);
    LONG volume = 1;
    EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
}

}  // namespace
