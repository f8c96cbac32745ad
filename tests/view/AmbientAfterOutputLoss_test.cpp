// The view's timer after the sound device's output went away and came back, as the desktop's
// sound server does: the ambient loop is brought back by the timer alone, notes lost with the
// output are dropped, and nothing is shown or played while the output is away.
#include <gtest/gtest.h>

#include "platform/dsound/DirectSoundTesting.h"
#include "res/Resource.h"
#include "sound/SoundEngine.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

constexpr int kTickMs = 20;

struct ViewLosingItsOutput {
    ViewLosingItsOutput()
    {
        SetSoundOutputForTest(SoundOutputForTest::Loopback);
        harness = std::make_unique<ViewHarness>();
        SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
    }
    ~ViewLosingItsOutput() { SetSoundOutputForTest(SoundOutputForTest::DefaultDevice); }
    TestView& View() { return harness->View(); }
    void Lose()
    {
        SetSoundOutputForTest(SoundOutputForTest::Missing);
        DisconnectOutputForTest(g_soundDevice);
    }
    void Return() { SetSoundOutputForTest(SoundOutputForTest::DefaultDevice); }
    // One timer tick after a tick's worth of time.
    void Tick()
    {
        clock.Advance(kTickMs);
        RenderForTest(g_soundDevice, 44100 * kTickMs / 1000);
        View().OnTimer(2);
    }
    // Whether the loop moves on as the device mixes (the stand-in loops are silent).
    bool LoopMovesOn()
    {
        DWORD before = 0;
        DWORD after = 0;
        View().m_ambientSound.m_buffer->GetCurrentPosition(&before, nullptr);
        const bool mixed = !RenderForTest(g_soundDevice, 441).empty();
        View().m_ambientSound.m_buffer->GetCurrentPosition(&after, nullptr);
        return mixed && after != before;
    }

    TestClock clock;
    std::unique_ptr<ViewHarness> harness;
};

TEST(AmbientAfterOutputLoss, TheTimerBringsTheLoopBackOnceTheOutputReturns)
{
    ViewLosingItsOutput h;
    TestView& v = h.View();
    ASSERT_TRUE(v.m_ambientSound.IsPlaying());
    v.PlayNoteSound(4);
    ASSERT_EQ(v.m_activeSounds.GetSize(), 1);
    const size_t boxes = h.harness->Dialogs().Requests().size();

    h.Lose();
    h.Tick();
    EXPECT_TRUE(v.m_ambientSound.IsLost());
    EXPECT_EQ(v.m_activeSounds.GetSize(), 0);  // the lost note is dropped
    // Still wanted, so still checked: it comes back by itself.
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 1);

    // Keys pressed while the output is away play nothing and show nothing.
    v.PlayNoteSound(7);
    v.PlayPrompt("Wow.wav");
    EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
    for (int tick = 0; tick < 40; ++tick)
        h.Tick();
    EXPECT_TRUE(v.m_ambientSound.IsLost());
    EXPECT_EQ(h.harness->Dialogs().Requests().size(), boxes);
    EXPECT_TRUE(h.clock.m_sleeps.empty());

    // Back: within one reopen interval of ticks the loop plays again, with no key pressed.
    h.Return();
    int ticks = 0;
    while (!v.m_ambientSound.IsPlaying() && ticks < 100) {
        h.Tick();
        ++ticks;
    }
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
    EXPECT_LE(ticks * kTickMs, kOutputReopenIntervalMs);
    EXPECT_TRUE(h.LoopMovesOn());
    EXPECT_EQ(view_fixtures::SoundOfBytes(v.m_ambientSound.m_size), "Wave.wav");

    // And the next key sounds.
    v.PlayNoteSound(2);
    ASSERT_EQ(v.m_activeSounds.GetSize(), 1);
    EXPECT_TRUE(v.m_activeSounds[0].IsPlaying());
    EXPECT_EQ(h.harness->Dialogs().Requests().size(), boxes);
}

TEST(AmbientAfterOutputLoss, ALoopSwitchedOffStaysOffAfterTheReturn)
{
    ViewLosingItsOutput h;
    TestView& v = h.View();
    v.OnBackgroundSound();
    ASSERT_FALSE(v.m_ambientEnabled);
    h.Lose();
    h.Tick();
    h.Return();
    for (int tick = 0; tick < 2 * kOutputReopenIntervalMs / kTickMs; ++tick)
        h.Tick();
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 0);
}

TEST(AmbientAfterOutputLoss, TheLoopCanBeSwitchedOffWhileTheOutputIsAway)
{
    ViewLosingItsOutput h;
    TestView& v = h.View();
    h.Lose();
    h.Tick();
    v.OnBackgroundSound();
    EXPECT_FALSE(v.m_ambientEnabled);
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 0);
    h.Return();
    for (int tick = 0; tick < 2 * kOutputReopenIntervalMs / kTickMs; ++tick)
        h.Tick();
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
}

}  // namespace
