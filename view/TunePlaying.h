#pragma once
// The tune the view plays, learns, records and replays, and where it stands in it
// (TuneActivities.cpp, TuneCompose.cpp, KeepingWork.cpp). A painting records itself in the same
// tune (PictureActivities.cpp): by music the notes played, by colour the numbers of its fills,
// the event index counting the regions painted, so that a replay of the painting keeps the time
// between its fills.
//
// It promises: the event index is the event being played or the next one to play (in a painting,
// the number of fills made), `pause` says whether that event's pause is still to run out, and a
// rewound tune starts again at its first event with no pause pending.
#include "tunes/Note.h"
#include "tunes/Tune.h"
#include "view/TunePause.h"

struct TunePlaying {
    // The item of Tunes > Play or Tunes > Learn the tune came from, -1 once that tune is deleted.
    int tuneIndex = 0;
    Tune tune;
    int eventIndex = 0;
    // How far a replay of a painting goes: the fills made when Play was pressed.
    int replayEnd = 0;
    TunePause pause;
    // The tune holds the fill numbers of a painting by colour, not notes: it replays only there.
    bool holdsFills = false;
    // When the last note recorded was presented, for the gap before the next one.
    int lastNoteClock = 0;
    // A replay came since the last note of a painting by music: the next gap is no pause the
    // child made.
    bool afterReplay = false;

    // Back to the tune's first event, with no pause pending.
    void Rewind()
    {
        eventIndex = 0;
        EndPause();
    }
    // Whatever pause the tune was in is over (Stop, or the tune begun again).
    void EndPause() { pause = {}; }
    // There is an event at the event index.
    bool AtEvent() const { return eventIndex >= 0 && eventIndex < tune.GetSize(); }
    // Moves the event index past the events that are no note, which no key can play.
    void PassOverNonNotes()
    {
        while (AtEvent() && !IsNote(tune[eventIndex].value))
            ++eventIndex;
    }
    // A tune of notes to play, replay, save or export: not empty, and no painting's fills.
    bool IsPlayable() const { return tune.GetSize() > 0 && !holdsFills; }
};
