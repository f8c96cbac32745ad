/*
 * Installs itself as the runtime clock and turns sleeping into adding to a number.
 */
#include "tests/support/TestClock.h"

TestClock::TestClock(int nowMs) : m_now(nowMs) { SetRuntimeClock(this); }

TestClock::~TestClock() { SetRuntimeClock(nullptr); }

void TestClock::Sleep(int milliseconds)
{
    m_sleeps.push_back(milliseconds);
    // Called before the time moves, so Now() still gives the moment the sleep began.
    if (m_onSleep)
        m_onSleep(milliseconds);
    m_now += milliseconds;
}
