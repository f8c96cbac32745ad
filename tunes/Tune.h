#pragma once
// A tune is a run of events, each a value and the time in milliseconds before the next event.
// The value is a note (0 to 11) in a tune to play or learn, or a fill number in a painting by
// colour; a tune file may hold any value, so whoever uses one as an index checks it first.
// TuneEvent is exactly the 8 bytes a tune file stores per event.
#include <cstdint>

#include "platform/framework/Array.h"

struct TuneEvent {
    std::int32_t value;
    std::int32_t delayMs;
};
static_assert(sizeof(TuneEvent) == 8, "a tune event is the 8 bytes of its file record");

using Tune = CArray<TuneEvent>;

// No single event holds the program longer than this, however long a tune file says the pause
// is: nothing else is handled while a pause runs, and Stop only takes effect between events. A
// tune made from another kind of file has its pauses cut to it too.
constexpr int kLongestPauseMs = 60'000;
