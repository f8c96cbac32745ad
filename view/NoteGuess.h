#pragma once
// What the note guessing keeps between its steps (NoteActivities.cpp): the note it played for the
// child to find. Only a step of the guessing chooses it, so the note stays the one the child
// heard until the right key is found.
#include "tunes/Note.h"

struct NoteGuess {
    NoteIndex target = 0;

    // Twelve almost equal slices of the 15-bit range of random15; the previous note may come
    // again.
    void ChooseTarget(int random15) { target = random15 * kNoteCount / 32768; }
};
