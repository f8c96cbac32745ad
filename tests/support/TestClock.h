#pragma once
// The clock of the tests, in place of real time while the object lives: time stands still
// except when the program sleeps or the test moves it on, so that timing is exact and sleeping
// costs nothing. Every sleep is recorded, in order.
#include <functional>
#include <vector>

#include "platform/core/Runtime.h"

class TestClock : public RuntimeClock {
public:
    explicit TestClock(int nowMs = 100000);
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    int Now() override { return m_now; }
    // Records the sleep, tells m_onSleep, then lets the time pass.
    void Sleep(int milliseconds) override;
    void Advance(int milliseconds) { m_now += milliseconds; }

    int m_now;
    std::vector<int> m_sleeps;
    std::function<void(int)> m_onSleep;
};
