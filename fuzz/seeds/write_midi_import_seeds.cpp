// Writes the first inputs of the MIDI import's fuzzing corpus: small files of each kind the import
// meets (one track, several tracks with drums and tempo changes, running status, a chord, a file
// cut short). Run by hand from the repository's top folder when they change:
//   c++ -std=c++20 -I. fuzz/seeds/write_midi_import_seeds.cpp -o seeds && ./seeds
//   fuzz/corpus/midi_import
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tunes/fixtures/MidiFileBytes.h"

namespace {

using namespace midifiles;

std::vector<std::pair<std::string, Bytes>> Seeds()
{
    Bytes cut = MidiFileBytes(0, 480, {Track().On(0, 60).Off(480, 60).On(0, 62).Off(480, 62)});
    cut.resize(cut.size() - 6);
    return {
        {"three_notes",
         MidiFileBytes(
             0, 480,
             {Track().On(0, 60).Off(480, 60).On(0, 64).Off(480, 64).On(0, 67).Off(480, 67)})},
        {"chord_and_held_note", MidiFileBytes(0, 1000,
                                              {MillisecondTrack()
                                                   .On(0, 60)
                                                   .On(0, 67)
                                                   .On(0, 72)
                                                   .Off(300, 60)
                                                   .Off(0, 67)
                                                   .On(100, 64)
                                                   .Off(200, 64)
                                                   .Off(0, 72)})},
        {"format1_drums_tempo",
         MidiFileBytes(1, 96,
                       {Track().Tempo(0, 400'000).Tempo(192, 800'000),
                        Track().On(0, 36, 9).Off(24, 36, 9),
                        Track().On(0, 65).Off(96, 65).On(96, 69).Off(96, 69)})},
        {"running_status", MidiFileBytes(0, 1000,
                                         {MillisecondTrack()
                                              .At(0, {0x91, 48, 80})
                                              .At(250, {48, 0})
                                              .At(0, {50, 80})
                                              .At(250, {50, 0})
                                              .At(0, {0xFF, 0x03, 0x02, 'h', 'i'})})},
        {"long_pauses",
         MidiFileBytes(0, 1000,
                       {MillisecondTrack().On(0, 70).Off(90'000, 70).On(30'000, 71).Off(1, 71)})},
        {"cut_short", cut},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    for (const auto& [name, bytes] : Seeds())
        std::ofstream(std::filesystem::path(argv[1]) / ("seed_" + name + ".mid"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    return 0;
}
