#pragma once
// The desktop's sound server going away and coming back, as it does when it stops or restarts,
// for a fixture whose device mixes into memory and names that device as Output(). Time is the
// tests' clock, so the spacing of attempts to reopen the output is exact; and however a test
// ends, the server is back before the fixture lets its buffers and its device go.
#include "platform/dsound/DirectSound.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "tests/support/TestClock.h"

template <class Fixture>
class SoundServerLoss : public Fixture {
protected:
    void TearDown() override
    {
        SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
        Fixture::TearDown();
    }

    // The server goes away and stays away until it returns: every buffer of the device is lost.
    void Lose()
    {
        SetSoundOutputForTest(SoundOutputForTest::Missing);
        DisconnectOutputForTest(this->Output());
    }
    // The server is back and a reopen interval has passed since the loss, so the next restore
    // reopens the output.
    void Return()
    {
        ReturnAtOnce();
        m_clock.m_now += kOutputReopenIntervalMs;
    }
    // The server is back, with no time passed: an attempt to reopen still waits its interval.
    static void ReturnAtOnce() { SetSoundOutputForTest(SoundOutputForTest::DefaultDevice); }

    TestClock m_clock{0};  // moves only when the test (or a sleep) moves it
};
