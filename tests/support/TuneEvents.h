#pragma once
// A tune as the tests read and write it: its events as a plain list that compares and prints, and
// the bytes a tune file holds for them, written independently of the program's own saving, so
// that a test can compare a saved file with them or plant a file to load.
#include <cstdint>
#include <ostream>
#include <vector>

#include "tunes/Tune.h"

// Each event as two little-endian 32-bit fields, its value and its delay.
inline std::vector<std::uint8_t> EventBytes(const std::vector<TuneEvent>& events)
{
    std::vector<std::uint8_t> bytes;
    for (const TuneEvent& event : events)
        for (const std::int32_t field : {event.value, event.delayMs})
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(field) >> shift));
    return bytes;
}

inline std::vector<TuneEvent> EventsOf(const Tune& tune)
{
    return std::vector<TuneEvent>(tune.GetData(), tune.GetData() + tune.GetSize());
}

inline bool operator==(const TuneEvent& a, const TuneEvent& b)
{
    return a.value == b.value && a.delayMs == b.delayMs;
}

inline void PrintTo(const TuneEvent& event, std::ostream* out)
{
    *out << "{" << event.value << ", " << event.delayMs << "}";
}
