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

}  // namespace
