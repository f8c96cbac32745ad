#pragma once
// Where a tune stands between two steps of its playing (TuneActivities.cpp); part of the
// TunePlaying it belongs to. A step that is handed input during a pause returns with the pause
// pending, and the next step waits only for the rest of it; an event whose pause ended at its
// deadline lets the next event begin at that deadline, so the oversleeps of the pauses do not add
// up over the tune.
struct TunePause {
    // The event at the tune's event index has been presented and its pause lasts until deadline.
    bool pending = false;
    int deadline = 0;
    // The last pause ended at its deadline just now.
    bool onTime = false;
};
