#pragma once
// The view's current activity and its sub-state. A replay keeps the activity and phase it
// interrupted and returns to them, so both are kept as these types, never as bare numbers.

enum ActivityMode : int {
    PlayNotes = 0,
    GuessNotes = 1,
    PlayTune = 2,
    LearnTune = 3,
    RecordTune = 4,
    PaintByMusic = 7,
    PaintByColor = 8,
    ShowPicture = 9,
    ReplayPainting = 11,
    ReplayTune = 13,
};

enum ActivityPhase : int {
    PhaseNone = 0,     // nothing pending
    PhaseAdvance = 1,  // the next step has work to do
    PhaseAwait = 2,    // waiting for the child's note, or the tune has ended
    PhaseReplay = 3,   // a replay is running
};
