/*
 * Supplies time, sleep and random numbers, each from an installed replacement while its pointer is
 * set and otherwise from the steady clock, the thread's sleep and g_randomState.
 */
#include "platform/core/Runtime.h"

#include <chrono>
#include <thread>

namespace {

const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();
RuntimeClock* g_clock = nullptr;
RandomSource* g_randomSource = nullptr;
unsigned int g_randomState = 1;

}  // namespace

int ClockMs()
{
    if (g_clock)
        return g_clock->Now();
    const auto elapsed = std::chrono::steady_clock::now() - g_programStart;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SleepMs(int milliseconds)
{
    // Tested before the clock, so an installed one is never asked to sleep for zero or less.
    if (milliseconds <= 0)
        return;
    if (g_clock) {
        g_clock->Sleep(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SeedRandom(unsigned int seed) { g_randomState = seed; }

int Random15()
{
    if (g_randomSource)
        return g_randomSource->Next() & 0x7FFF;
    // A linear congruential step; the upper bits of the state are the better ones.
    g_randomState = g_randomState * 1103515245u + 12345u;
    // From state 1 the step gives 1103527590, whose shifted and masked bits are 16838; equal seeds
    // repeat the same sequence.
    return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

void SetRuntimeClock(RuntimeClock* clock) { g_clock = clock; }

bool IsRealTime() { return g_clock == nullptr; }

void SetRandomSource(RandomSource* source) { g_randomSource = source; }
