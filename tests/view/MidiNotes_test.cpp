// The notes a MIDI keyboard plays: every note-on with a velocity, on any channel and in any
// octave, is its note of the octave; nothing else a keyboard sends is a note.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "view/MidiNotes.h"

namespace {

// Builds a message with the status in the low byte, the first data byte in bits 8 to 15 and the
// second in bits 16 to 23, so Packed(0x90, 60, 100) is 0x643C90. Nothing is masked, so each
// argument must stay within 0xFF or it spills into the next byte.
std::uintptr_t Packed(unsigned status, unsigned data1 = 0, unsigned data2 = 0)
{
    return status | (data1 << 8) | (data2 << 16);
}

TEST(MidiNotes, NoteOnsFoldOntoTheOctaveAndEverythingElsePlaysNothing)
{
    struct Case {
        const char* what;
        std::uintptr_t bytes;
        // The message's length in bytes. Data bytes left out are packed as zero, so the packed
        // value alone cannot tell a short message from a full one.
        int count;
        // The key modulo 12, so key 69 gives 9. C is 0, which is why silence needs nullopt.
        std::optional<NoteIndex> note;
    };
    const Case cases[] = {
        {"middle C", Packed(0x90, 60, 100), 3, 0},
        {"the lowest key, C of octave -1", Packed(0x90, 0, 64), 3, 0},
        {"the highest key, G of octave 9", Packed(0x90, 127, 64), 3, 7},
        {"B just below middle C", Packed(0x90, 59, 64), 3, 11},
        {"C# an octave up", Packed(0x90, 73, 64), 3, 1},
        {"A440 on channel 16", Packed(0x9F, 69, 127), 3, 9},
        {"the softest note-on", Packed(0x95, 64, 1), 3, 4},
        {"note-on of velocity 0 is a release", Packed(0x90, 64, 0), 3, std::nullopt},
        {"note-off", Packed(0x80, 64, 64), 3, std::nullopt},
        {"polyphonic pressure", Packed(0xA0, 64, 64), 3, std::nullopt},
        {"controller", Packed(0xB0, 64, 127), 3, std::nullopt},
        {"program change", Packed(0xC0, 5), 2, std::nullopt},
        {"channel pressure", Packed(0xD0, 64), 2, std::nullopt},
        {"pitch bend", Packed(0xE0, 0, 64), 3, std::nullopt},
        {"clock", Packed(0xF8), 1, std::nullopt},
        {"start", Packed(0xFA), 1, std::nullopt},
        {"active sensing", Packed(0xFE), 1, std::nullopt},
        {"song position", Packed(0xF2, 1, 2), 3, std::nullopt},
        {"a note-on cut short", Packed(0x90, 64), 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NoteOfMidiMessage(c.bytes, c.count), c.note);
        // Both functions must agree: a message is a note-on exactly when it has a note.
        EXPECT_EQ(IsMidiNoteOn(c.bytes, c.count), c.note.has_value());
    }
}

TEST(MidiNotes, EveryOctaveOfEveryNoteIsThatNote)
{
    // MIDI data bytes carry seven bits, so these are all the keys; the top octave ends at 127 % 12
    // = 7.
    for (unsigned key = 0; key < 128; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        EXPECT_EQ(NoteOfMidiMessage(Packed(0x90, key, 80), 3), static_cast<NoteIndex>(key % 12));
    }
}

}  // namespace
