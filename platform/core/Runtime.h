#pragma once
// Run-time services: a millisecond clock of real elapsed time since the process started (it keeps
// running while the thread sleeps), a sleep, and a seedable generator of 15-bit pseudo-random
// numbers.
//
// Tests may put a clock of their own in place, so that timing is exact and sleeping costs nothing.

// Milliseconds of real time since the process started.
int ClockMs();

// Blocks the calling thread for the given number of milliseconds (nothing for 0 or less).
void SleepMs(int milliseconds);

// Seeds the 15-bit generator.
void SeedRandom(unsigned int seed);

// The next value of the generator, 0 to 32767.
int Random15();

// A clock that tests can install in place of real time.
class RuntimeClock {
public:
    virtual ~RuntimeClock() = default;
    virtual int Now() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

// Installs a clock; nullptr returns to real time. The caller keeps ownership.
void SetRuntimeClock(RuntimeClock* clock);

// False while a test's clock stands in for real time (time then passes only by sleeping).
bool IsRealTime();

// A source of 15-bit values that tests can install in place of the generator; nullptr restores it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Next() = 0;
};
void SetRandomSource(RandomSource* source);
