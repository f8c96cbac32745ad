#pragma once
// The notes by the colour they give a region.
enum NoteColour : int {
    DarkGrey = 0,
    Brown = 1,
    Navy = 2,
    Purple = 3,
    Teal = 4,
    Green = 5,
    LightGreen = 6,
    Red = 7,
    Pink = 8,
    Orange = 9,
    LightYellow = 10,
};
