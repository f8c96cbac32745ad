/*
 * Checks the clock, the random numbers and the message boxes that the rest of the program calls.
 * Each is driven through its public function, and where real behaviour would be slow or need a
 * user, a TestClock or DialogRecorder is put in its place first. SeedRandom restarts the number
 * sequence, so a test can replay it.
 */
#include <gtest/gtest.h>

#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/TestClock.h"

TEST(RuntimeClock, CountsRealTimeWhileTheThreadSleeps)
{
    const int before = ClockMs();
    SleepMs(30);
    const int elapsed = ClockMs() - before;
    EXPECT_GE(elapsed, 30);
}

TEST(RuntimeClock, AnInstalledClockReplacesRealTime)
{
    {
        TestClock clock(5000);
        SleepMs(250);
        SleepMs(-3);
        EXPECT_EQ(ClockMs(), 5250);
        EXPECT_EQ(clock.m_sleeps, std::vector<int>{250}) << "no sleep for nothing";
    }
    EXPECT_LT(ClockMs(), 5000 * 1000);
}

TEST(Random15, StaysWithinFifteenBitsAndRepeatsForTheSameSeed)
{
    SeedRandom(1234);
    std::vector<int> first;
    bool sawHighBit = false;
    for (int i = 0; i < 2000; ++i) {
        const int r = Random15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        // 0x4000 is the highest of the fifteen bits, so a generator with a narrower range fails
        // here.
        sawHighBit |= (r & 0x4000) != 0;
        first.push_back(r);
    }
    EXPECT_TRUE(sawHighBit);
    SeedRandom(1234);
    for (int expected : first)
        ASSERT_EQ(Random15(), expected);
}

TEST(Dialogs, AnInstalledHandlerSeesEveryMessageBoxAndChoosesTheAnswer)
{
    DialogRecorder recorder;
    recorder.QueueAnswer(IDNO);
    EXPECT_EQ(ShowMessageBox("Bad wave file.", "Kelumi", MB_ICONERROR), IDNO);
    // Only one answer was queued, so this second box falls back to IDOK.
    EXPECT_EQ(ShowMessageBox("Second", "Body", MB_OK), IDOK);
    ASSERT_EQ(recorder.Requests().size(), 2u);
    EXPECT_EQ(recorder.Requests()[0].title, "Bad wave file.");
    EXPECT_EQ(recorder.Requests()[0].text, "Kelumi");
    EXPECT_EQ(recorder.Requests()[0].style, MB_ICONERROR);
}
