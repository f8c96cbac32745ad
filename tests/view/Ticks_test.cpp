// The view's 20 ms tick runs only while something needs it: a note in flight or an activity with
// steps to take; the ambient loop alone is watched at a slower pace. An idle view gets no ticks at
// all. The sounds play on the
// in-memory mix, so a note lasts until the test renders past its end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include "platform/dsound/DirectSoundTesting.h"
#include "platform/framework/FrameworkTesting.h"
#include "sound/SoundEngine.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

constexpr int kMixRate = 44100;

class TickCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++m_ticks;
        return false;
    }
    int m_ticks = 0;
};

class Ticks : public testing::Test {
protected:
    void SetUp() override
    {
        SetSoundOutputForTest(SoundOutputForTest::Loopback);
        m_harness = std::make_unique<ViewHarness>();
        SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
        // The seascape starts its loop; these tests begin with background sound off.
        if (View().m_ambientSound.IsPlaying())
            View().OnBackgroundSound();
        TicksDuring(60);
    }
    TestView& View() { return m_harness->View(); }
    void Pass(int milliseconds) { RenderForTest(g_soundDevice, kMixRate * milliseconds / 1000); }
    // The ticks the view gets while the loop runs for this long.
    int TicksDuring(int milliseconds)
    {
        TickCounter counter;
        View().GetWidget()->installEventFilter(&counter);
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        View().GetWidget()->removeEventFilter(&counter);
        return counter.m_ticks;
    }
    // What the loop does after it handled a message.
    void IdlePass() { View().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); }

    std::unique_ptr<ViewHarness> m_harness;
};

TEST_F(Ticks, ANoteStartsTheTickAndTheTickStopsOnceTheNoteHasGone)
{
    EXPECT_EQ(TicksDuring(120), 0) << "nothing sounds";
    View().PlayNoteSound(0);
    View().PlayNoteSound(4);
    EXPECT_GE(TicksDuring(400), 2) << "two notes in flight";
    ASSERT_EQ(View().m_activeSounds.GetSize(), 2) << "they still play: the mix has not moved on";
    Pass(5000);
    TicksDuring(400);
    EXPECT_EQ(View().m_activeSounds.GetSize(), 0) << "a tick let the ended notes go";
    EXPECT_EQ(TicksDuring(120), 0) << "and then the tick stopped";
}

TEST_F(Ticks, TheAmbientLoopAloneIsWatchedSlowlyUntilBackgroundSoundIsTurnedOff)
{
    EXPECT_EQ(TicksDuring(120), 0);
    View().OnBackgroundSound();
    ASSERT_TRUE(View().m_ambientSound.IsPlaying());
    Pass(5000);
    const int watched = TicksDuring(1000);
    EXPECT_GE(watched, 1) << "the loop plays on, watched for a lost output";
    EXPECT_LE(watched, 5) << "at the pace the output is reopened, not the notes' 20 ms";

    View().PlayNoteSound(0);
    EXPECT_GE(TicksDuring(400), 2) << "a note over the loop fades at the notes' pace";
    Pass(5000);
    TicksDuring(400);
    ASSERT_EQ(View().m_activeSounds.GetSize(), 0);

    View().OnBackgroundSound();
    ASSERT_FALSE(View().m_ambientSound.IsPlaying());
    TicksDuring(400);
    EXPECT_EQ(TicksDuring(400), 0);
}

TEST_F(Ticks, AnActivityWithStepsToTakeGetsTicksFromTheIdlePassAfterItsCommand)
{
    View().m_mode = PlayTune;
    View().m_phase = PhaseAwait;
    IdlePass();
    EXPECT_EQ(TicksDuring(120), 0) << "a tune that has ended takes no steps";
    View().m_phase = PhaseAdvance;
    IdlePass();
    EXPECT_GE(TicksDuring(400), 2) << "every tick is a message, and every message a step";
    View().m_mode = ShowPicture;
    TicksDuring(60);
    EXPECT_EQ(TicksDuring(120), 0) << "a picture shown takes no steps, whatever its phase";
    View().m_mode = ReplayTune;
    View().m_phase = PhaseReplay;
    IdlePass();
    EXPECT_GE(TicksDuring(400), 2);
}

}  // namespace
