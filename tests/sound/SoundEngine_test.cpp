// Starting and stopping the engine, including a start that fails half-way.
#include <gtest/gtest.h>

#include "platform/dsound/Com.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "sound/SoundEngine.h"

namespace {

TEST(SoundEngine, StartsOnTheDefaultOutputEvenWhenTheRuntimeIsAlreadyInitialised)
{
    int before = ComInitializeCount();
    ASSERT_EQ(CoInitialize(nullptr), before == 0 ? S_OK : S_FALSE);
    EXPECT_EQ(SoundStartup(nullptr), S_OK);
    EXPECT_NE(g_soundDevice, nullptr);
    EXPECT_EQ(g_waveReader, nullptr);
    EXPECT_EQ(SoundShutdown(), S_OK);
    EXPECT_EQ(g_soundDevice, nullptr);
    CoUninitialize();
    EXPECT_EQ(ComInitializeCount(), before);
}

TEST(SoundEngine, AStartWithoutAnOutputFailsAndItsShutdownStillBalancesEverything)
{
    int before = ComInitializeCount();
    SetSoundOutputForTest(SoundOutputForTest::Missing);
    EXPECT_LT(SoundStartup(nullptr), 0);
    SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
    EXPECT_EQ(g_soundDevice, nullptr);
    EXPECT_EQ(SoundShutdown(), S_OK);
    EXPECT_EQ(ComInitializeCount(), before);
    EXPECT_EQ(SoundShutdown(), S_OK);  // a second stop finds nothing to release
    EXPECT_EQ(ComInitializeCount(), before);
}

// The device mixes 16-bit stereo at 44100 Hz once the engine has started: that is set, not
// found (a device begins with a plainer mix).
TEST(SoundEngine, TheStartSetsTheMixingFormat)
{
    ASSERT_EQ(SoundStartup(nullptr), S_OK);
    DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(g_soundDevice->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    WAVEFORMATEX format{};
    EXPECT_EQ(primary->GetFormat(&format, sizeof format, nullptr), DS_OK);
    primary->Release();
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 44100u);
    EXPECT_EQ(format.wBitsPerSample, 16);
    EXPECT_EQ(format.nBlockAlign, 4);
    EXPECT_EQ(SoundShutdown(), S_OK);
}

// A start that fails after the device was made keeps it, and the shutdown releases it.
TEST(SoundEngine, AStartThatFailsAfterTheDeviceExistsIsReleasedByTheShutdown)
{
    for (const DeviceStepForTest step :
         {DeviceStepForTest::CooperativeLevel, DeviceStepForTest::PrimaryBuffer,
          DeviceStepForTest::PrimaryFormat}) {
        SCOPED_TRACE(static_cast<int>(step));
        const int before = ComInitializeCount();
        const int devices = LiveDevicesForTest();
        FailNextDeviceStepForTest(step);
        EXPECT_LT(SoundStartup(nullptr), 0);
        EXPECT_NE(g_soundDevice, nullptr);
        EXPECT_EQ(LiveDevicesForTest(), devices + 1);
        EXPECT_EQ(SoundShutdown(), S_OK);
        EXPECT_EQ(g_soundDevice, nullptr);
        EXPECT_EQ(LiveDevicesForTest(), devices) << "the device and its primary buffer are gone";
        EXPECT_EQ(ComInitializeCount(), before);
    }
}

}  // namespace
