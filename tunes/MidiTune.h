#pragma once
// A tune as a standard MIDI file and a MIDI file's melody as a tune.
//
// Written: each note of the tune (0 to 11) is middle C's octave, C4 to B4 (60 to 71), sounding
// until the next note begins, with the tune's pauses as the gaps, at one tick a millisecond. A
// value that is no note is left out, its pause added to the gap it falls in.
//
// Read: the melody is the first track that has notes outside the drum channel (10). At each onset
// of that track the highest note then sounding is the tune's next note, folded onto the octave; an
// onset lower than a note still held above it adds nothing. The gaps are the time between the
// melody's onsets with every tempo change honoured, and the last note's pause is its length; each
// pause is cut to kLongestPauseMs, as the tune activities cut it when they play.
//
// So a tune written and read again has the same notes and the same pauses, to the millisecond,
// as long as no pause is zero (two notes at one moment are one chord, of which the highest stays).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/midifile/MidiFile.h"
#include "tunes/Tune.h"

// The notes of the tune as they go into a file; empty when the tune holds no note.
std::vector<MidiNoteToWrite> MidiNotesOfTune(const Tune& tune);

// The melody of the file's notes as a tune. False, with the reason in problem and the tune left
// as it was, when the notes hold no melody.
bool TuneOfMidiNotes(const MidiFileNotes& file, Tune& tune, std::string& problem);

// Writes the tune to path as a MIDI file. False with the reason in problem: the tune holds no note,
// or the file cannot be written.
bool ExportMidiTune(const std::string& path, const Tune& tune, std::string& problem);

// Reads the melody of the MIDI file at path, or of the bytes of one in memory, into the tune. A
// file that cannot be read, is no MIDI file or holds no melody gives false with the reason in
// problem, and the tune is left as it was.
bool ImportMidiTune(const std::string& path, Tune& tune, std::string& problem);
bool ImportMidiBytes(const unsigned char* bytes, std::size_t size, Tune& tune,
                     std::string& problem);
