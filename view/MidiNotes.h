#pragma once
// Which note of the octave a MIDI message plays, as WM_MIDIINPUT carries it (the status byte
// lowest in the packed bytes, then the key number, then the velocity).
//
// Only a note-on with a velocity above zero plays, on any channel; its key is folded onto the
// octave whatever octave it is in (every C is note 0, every B note 11). A note-on of velocity
// zero is a note-off by the MIDI rules, and note-offs, controllers, clock and system messages play
// nothing.
#include <cstdint>
#include <optional>

#include "tunes/Note.h"

std::optional<NoteIndex> NoteOfMidiMessage(std::uintptr_t packedBytes, int byteCount);

// A note-on that plays (the splash window takes it as a press).
bool IsMidiNoteOn(std::uintptr_t packedBytes, int byteCount);
