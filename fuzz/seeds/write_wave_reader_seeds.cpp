// Writes the WAV reader's test table as the first inputs of its fuzzing corpus. Run by hand from
// the repository's top folder when the table changes:
//   c++ -std=c++20 -I. fuzz/seeds/write_wave_reader_seeds.cpp -o build-tools/wave_seeds &&
//   build-tools/wave_seeds fuzz/corpus/wave_reader
#include <cstdio>
#include <filesystem>

#include "tests/sound/fixtures/WaveReaderCases.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    for (const wavefiles::ReaderCase& c : wavefiles::ReaderCases())
        wavefiles::WriteFile(std::filesystem::path(argv[1]) / ("seed_" + c.name + ".wav"), c.file);
    return 0;
}
