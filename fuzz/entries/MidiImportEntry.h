#pragma once
// One fuzz input for the MIDI import: any bytes at all, as the contents of a .mid file, either make
// a tune of notes of the octave with pauses no longer than a tune's longest, or are refused with a
// reason and leave the tune as it was. The bytes are read from memory by the same reader and made
// a tune by the same conversion as a file the import opens. Shared by the fuzz target and the
// corpus test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tunes/MidiTune.h"

namespace midi_import_entry {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "midi import: %s\n", what);
    std::abort();
}

}  // namespace midi_import_entry

inline int FuzzMidiImport(const std::uint8_t* data, std::size_t size)
{
    using namespace midi_import_entry;
    Tune tune;
    tune.Add(TuneEvent{-7, 12345});  // what a refusal must leave
    std::string problem;
    if (!ImportMidiBytes(data, size, tune, problem)) {
        if (problem.empty())
            Fail("a refusal gives no reason");
        if (tune.GetSize() != 1 || tune[0].value != -7 || tune[0].delayMs != 12345)
            Fail("a refusal changed the tune");
        return 0;
    }
    if (tune.GetSize() == 0)
        Fail("an accepted file made an empty tune");
    for (Tune::INT_PTR i = 0; i < tune.GetSize(); ++i) {
        if (tune[i].value < 0 || tune[i].value >= 12)
            Fail("a note is outside the octave");
        if (tune[i].delayMs < 0 || tune[i].delayMs > kLongestPauseMs)
            Fail("a pause is outside what a tune holds");
    }
    return 0;
}
