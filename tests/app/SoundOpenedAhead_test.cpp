// The sound device opened ahead of the frame: its outcome is the frame's, whether it opened or
// failed, and a device nobody took is never left open nor opened twice.
#include <gtest/gtest.h>

#include "app/SoundOpenedAhead.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "sound/SoundEngine.h"

namespace {

class SoundOpenedAhead : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (AbandonSoundStartup())
            SoundShutdown();
        SoundShutdown();
        SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
    }
};

TEST_F(SoundOpenedAhead, TheFrameTakesTheOutcomeOfTheOpeningBegunAheadOrOpensTheDeviceItself)
{
    const int before = LiveDevicesForTest();
    BeginSoundStartup();
    EXPECT_EQ(FinishSoundStartup(nullptr), S_OK);
    EXPECT_NE(g_soundDevice, nullptr);
    EXPECT_EQ(LiveDevicesForTest(), before + 1);
    EXPECT_FALSE(AbandonSoundStartup()) << "the outcome was taken";
    SoundShutdown();
    EXPECT_EQ(LiveDevicesForTest(), before);

    // Nothing begun: the frame opens the device on the spot.
    EXPECT_EQ(FinishSoundStartup(nullptr), S_OK);
    EXPECT_EQ(LiveDevicesForTest(), before + 1);
    SoundShutdown();

    // A failed opening ahead is the frame's failure, as one of its own would be.
    SetSoundOutputForTest(SoundOutputForTest::Missing);
    BeginSoundStartup();
    EXPECT_LT(FinishSoundStartup(nullptr), 0);
    EXPECT_EQ(g_soundDevice, nullptr);
    EXPECT_EQ(LiveDevicesForTest(), before);
}

TEST_F(SoundOpenedAhead, AnOpeningNobodyTookIsClosedBeforeTheNextAndWhenAbandoned)
{
    const int before = LiveDevicesForTest();
    BeginSoundStartup();
    BeginSoundStartup();
    EXPECT_EQ(FinishSoundStartup(nullptr), S_OK);
    EXPECT_EQ(LiveDevicesForTest(), before + 1) << "the first opening was closed, not left open";
    SoundShutdown();

    BeginSoundStartup();
    ASSERT_TRUE(AbandonSoundStartup());
    EXPECT_NE(g_soundDevice, nullptr) << "the device opened ahead is the caller's to close";
    SoundShutdown();
    EXPECT_EQ(LiveDevicesForTest(), before);
    EXPECT_FALSE(AbandonSoundStartup());
}

}  // namespace
