#pragma once
// Standard MIDI files as plain lists of notes: reading every note of a file (formats 0 and 1) with
// its onset and its end in ticks and in milliseconds, and writing a list of notes as a one-track
// file (format 0). What the notes mean is the caller's business; this knows only the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One note of a file: a note-on and the note-off (or the note-on of velocity 0, or the end of its
// track) that ends it. Channels count from 0, so the drums are channel 9; tracks count from 1 in
// file order. Milliseconds are from the start of the file, with every tempo change honoured.
struct MidiNote {
    std::int64_t onsetTick = 0;
    std::int64_t onsetMs = 0;
    std::int64_t endTick = 0;
    std::int64_t endMs = 0;
    int note = 0;
    int channel = 0;
    int track = 1;
};

// What a file holds: its format, its number of tracks and its notes, sorted by onset, then track,
// then note number.
struct MidiFileNotes {
    int format = 0;
    int tracks = 0;
    std::vector<MidiNote> notes;
};

// Reads the file at path. A file that cannot be opened or is not a standard MIDI file the reader
// can take in whole (a broken header or track, timing in frames) gives false with the cause in
// problem, and notes is left as it was.
bool ReadMidiFile(const std::string& path, MidiFileNotes& notes, std::string& problem);

// The same from the bytes of a file in memory.
bool ReadMidiBytes(const unsigned char* bytes, std::size_t size, MidiFileNotes& notes,
                   std::string& problem);

// One note to write: on at onsetMs, off at onsetMs + durationMs, on the channel (0 to 15).
struct MidiNoteToWrite {
    std::int64_t onsetMs = 0;
    std::int64_t durationMs = 0;
    int note = 60;
    int channel = 0;
};

// The tempo of the files written: 1000 ticks to the quarter note at one quarter note a second,
// so a millisecond is exactly one tick.
constexpr int kWrittenTicksPerQuarter = 1000;
constexpr int kWrittenMicrosecondsPerQuarter = 1000000;

// Writes the notes to path as a format 0 file at the tempo above; a note ending where the next
// begins is ended before that one starts. False with the cause in problem when it cannot be
// written.
bool WriteMidiFile(const std::string& path, const std::vector<MidiNoteToWrite>& notes,
                   std::string& problem);
