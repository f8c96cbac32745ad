#pragma once
// A note of the octave, 0 to 11: C, C#, D, D#, E, F, F#, G, G#, A, A#, B. A tune's event holds
// one, or a value that is no note (a painting by colour records fill numbers, and a tune file may
// hold anything); only a note has a name, a sound, a colour and pictures.

using NoteIndex = int;

inline constexpr int kNoteCount = 12;

constexpr bool IsNote(int value) { return value >= 0 && value < kNoteCount; }
