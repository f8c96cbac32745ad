// libFuzzer target: arbitrary bytes as the contents of a MIDI file, made a tune or refused.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries/MidiImportEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzMidiImport(data, size);
}
