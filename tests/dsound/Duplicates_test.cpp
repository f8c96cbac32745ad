// Duplicates: buffers of their own on another buffer's samples, heard through a device that mixes
// into memory. They share what is written, play and fade on their own, and the samples last as long
// as any buffer that plays them.
#include "tests/dsound/LoopbackDevice.h"

namespace {

using Duplicates = LoopbackDevice;

// Volumes are in hundredths of a decibel, so -600 is 6 dB down: 10 to the power -0.3, a gain of
// about 0.501.
const double kSixDecibelsDown = std::pow(10.0, -600 / 2000.0);

TEST_F(Duplicates, ADuplicatePlaysTheOriginalsSamplesAtAPositionAndVolumeOfItsOwn)
{
    std::vector<std::int16_t> samples = Ramp(400);
    IDirectSoundBuffer* original = MonoBuffer(samples);
    ASSERT_EQ(original->SetVolume(-600), DS_OK);
    IDirectSoundBuffer* duplicate = Duplicate(original);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(Status(duplicate), 0u);
    LONG volume = 0;
    ASSERT_EQ(duplicate->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);  // made at the original's volume
    ASSERT_EQ(duplicate->SetVolume(DSBVOLUME_MAX), DS_OK);

    ASSERT_EQ(original->Play(0, 0, 0), DS_OK);
    // Moves the mix on by 100 frames, so the original is at frame 100 when the duplicate starts at
    // 0. The first frame heard below is then 1100 * 0.501 + 100, about 651.
    Left(100);
    ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
    std::vector<double> heard = Left(200);
    for (int i = 0; i < 200; ++i)
        ASSERT_NEAR(heard[i], samples[100 + i] * kSixDecibelsDown + samples[i], 0.05)
            << "frame " << i;

    // The duplicate was raised to full volume above, and the original must not have followed it.
    ASSERT_EQ(original->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);
    DWORD originalAt = 0;
    DWORD duplicateAt = 0;
    ASSERT_EQ(original->GetCurrentPosition(&originalAt, nullptr), DS_OK);
    ASSERT_EQ(duplicate->GetCurrentPosition(&duplicateAt, nullptr), DS_OK);
    EXPECT_EQ(originalAt, 600u);  // bytes: 300 frames of 2
    EXPECT_EQ(duplicateAt, 400u);
}

TEST_F(Duplicates, AWriteThroughEitherIsHeardInBothAndAPlayingDuplicateKeepsItsPlace)
{
    IDirectSoundBuffer* original = MonoBuffer(Ramp(1000));
    IDirectSoundBuffer* duplicate = Duplicate(original);
    ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Left(250);
    // Write locks the whole buffer and insists on a matching size, so all 1000 samples are given.
    // Nothing is mixed between here and the position check, so the duplicate must still be at
    // frame 250, byte 500.
    Write(original, std::vector<std::int16_t>(1000, 1500));
    EXPECT_EQ(Status(duplicate), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    DWORD position = 0;
    ASSERT_EQ(duplicate->GetCurrentPosition(&position, nullptr), DS_OK);
    EXPECT_EQ(position, 500u);
    // Taken back at its place, the source fades in over the next mix, as any restart does, then
    // plays the new samples.
    Left(256);
    // These frames end at 250 + 256 + 100 = 606, short of the loop point at 1000, so no wrap comes
    // into the comparison.
    for (double sample : Left(100))
        ASSERT_NEAR(sample, 1500, 0.01);

    // Silences the duplicate, so that the original alone is heard at the end of the test.
    ASSERT_EQ(duplicate->Stop(), DS_OK);
    Write(duplicate, Ramp(1000));
    EXPECT_EQ(Contents(original), Ramp(1000));
    EXPECT_EQ(Status(original), 0u);  // a write does not start a buffer that was not playing
    ASSERT_EQ(original->Play(0, 0, 0), DS_OK);
    // The original has not played before, so it starts at frame 0, where the ramp holds 100.
    EXPECT_NEAR(Left(1)[0], 100, 0.01);
}

TEST_F(Duplicates, TheSamplesOutliveTheOriginalAndGoWithTheLastBufferThatPlaysThem)
{
    // Read before any buffer is made, so the last check can tell that every voice came back.
    const int freeVoices = FreeVoicesForTest(m_device);
    std::vector<std::int16_t> samples = Ramp(300);
    IDirectSoundBuffer* original = MonoBuffer(samples);
    IDirectSoundBuffer* first = Duplicate(original);
    IDirectSoundBuffer* second = Duplicate(original);
    EXPECT_EQ(FreeVoicesForTest(m_device), freeVoices - 3);  // a source each
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    // ReleaseNow also takes the buffer off the fixture's list, so TearDown does not release it
    // again. The first duplicate has started but nothing is mixed yet, so all it plays comes after
    // the original has gone.
    ReleaseNow(original);
    std::vector<double> heard = Left(400);
    for (int i = 0; i < 300; ++i)
        ASSERT_NEAR(heard[i], samples[i], 0.01) << "frame " << i;
    // Played once without looping, the 300 samples leave the last 100 of the 400 frames empty.
    EXPECT_TRUE(Silent({heard.begin() + 300, heard.end()}));

    // A duplicate of a duplicate, made after the original has gone, plays the same samples.
    IDirectSoundBuffer* third = Duplicate(second);
    ReleaseNow(first);
    // Leaves the third buffer as the only one still holding the samples.
    ReleaseNow(second);
    ASSERT_EQ(third->Play(0, 0, 0), DS_OK);
    heard = Left(300);
    for (int i = 0; i < 300; ++i)
        ASSERT_NEAR(heard[i], samples[i], 0.01) << "frame " << i;
    ReleaseNow(third);
    EXPECT_EQ(FreeVoicesForTest(m_device), freeVoices);
}

TEST_F(Duplicates, ReleasingTheDeviceEndsOriginalAndDuplicatesWhichCanStillBeReleased)
{
    IDirectSoundBuffer* original = MonoBuffer(Ramp(100));
    IDirectSoundBuffer* duplicate = Duplicate(original);
    ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // The count reaches 0 with two buffers still playing, so buffers hold no reference that would
    // keep the device alive.
    EXPECT_EQ(m_device->Release(), 0u);
    // TearDown would otherwise release the device a second time.
    m_device = nullptr;
    for (IDirectSoundBuffer* buffer : {original, duplicate}) {
        EXPECT_EQ(Status(buffer), 0u);
        EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_NODRIVER);
    }
    // The duplicate must still answer after the original has gone; TearDown then releases it, with
    // the device long gone.
    ReleaseNow(original);
    EXPECT_EQ(Status(duplicate), 0u);
}

TEST_F(Duplicates, OnlyAPlayableSecondaryBufferOfTheDeviceIsDuplicated)
{
    IDirectSoundBuffer* lost = MonoBuffer(Ramp(50));
    MarkBufferLostForTest(lost);
    DSBUFFERDESC primaryDescription{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(m_device->CreateSoundBuffer(&primaryDescription, &primary, nullptr), DS_OK);
    // Made without Create, so it is added by hand for TearDown to release before the device.
    m_buffers.push_back(primary);
    IDirectSound* otherDevice = nullptr;
    // The setting matters when a device is created, so it is put back straight after; the other
    // device goes on as a loopback.
    SetSoundOutputForTest(SoundOutputForTest::Loopback);
    ASSERT_EQ(DirectSoundCreate(nullptr, &otherDevice, nullptr), DS_OK);
    SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
    IDirectSoundBuffer* foreign = nullptr;
    WAVEFORMATEX format = Pcm(1, 44100, 16);
    // An ordinary buffer of ten 16-bit frames, with the flags that Create uses, so that belonging
    // to another device is the only reason to refuse it. Create cannot make it, since it works on
    // m_device.
    DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME, 20, 0,
                             &format};
    ASSERT_EQ(otherDevice->CreateSoundBuffer(&description, &foreign, nullptr), DS_OK);

    const struct {
        const char* what;
        IDirectSoundBuffer* original;
        HRESULT result;
    } cases[] = {
        {"no buffer", nullptr, DSERR_INVALIDPARAM},
        {"the primary buffer", primary, DSERR_INVALIDCALL},
        {"another device's buffer", foreign, DSERR_INVALIDPARAM},
        {"a lost buffer", lost, DSERR_BUFFERLOST},
    };
    for (const auto& c : cases) {
        // Set afresh to a junk value for each case, to prove that every refusal clears the
        // pointer.
        IDirectSoundBuffer* duplicate = reinterpret_cast<IDirectSoundBuffer*>(1);
        EXPECT_EQ(m_device->DuplicateSoundBuffer(c.original, &duplicate), c.result) << c.what;
        EXPECT_EQ(duplicate, nullptr) << c.what;
    }
    // The buffer is lost as well, but the missing result pointer is what gets reported.
    EXPECT_EQ(m_device->DuplicateSoundBuffer(lost, nullptr), DSERR_INVALIDPARAM);
    // Neither of these is known to the fixture, so the test releases them itself, the buffer
    // before its device.
    foreign->Release();
    otherDevice->Release();

    // Restored and written again, the lost buffer is duplicated like any other.
    ASSERT_EQ(lost->Restore(), DS_OK);
    // 50 samples fill the buffer exactly, as Write requires.
    Write(lost, Ramp(50));
    IDirectSoundBuffer* duplicate = Duplicate(lost);
    ASSERT_NE(duplicate, nullptr);
    ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
    EXPECT_NEAR(Left(1)[0], 100, 0.01);
}

}  // namespace
