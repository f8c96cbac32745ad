#pragma once
// Every fuzz entry with the name of its corpus folder (fuzz/corpus/<name>/). The corpus test runs
// each file of each folder through its entry; a new target adds its line here.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries/MidiImportEntry.h"
#include "fuzz/entries/TuneLoaderEntry.h"
#include "fuzz/entries/WaveReaderEntry.h"

struct FuzzEntry {
    const char* corpus;
    int (*run)(const std::uint8_t* data, std::size_t size);
};

inline constexpr FuzzEntry kFuzzEntries[] = {
    {"wave_reader", FuzzWaveReader},
    {"tune_loader", FuzzTuneLoader},
    {"midi_import", FuzzMidiImport},
};
