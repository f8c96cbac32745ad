#pragma once
// What presenting a note shows and plays. Most activities present the whole note; a learn shows
// the note to play without its sound, and the paintings show no shape over their drawing.

struct NotePresentation {
    bool pictures;  // the keyboard and the staff with the note, shown by the next repaint
    bool shape;     // the note's large shape, drawn straight onto the window
    bool sound;     // the note in the chosen voice
};

inline constexpr NotePresentation kWholeNote{.pictures = true, .shape = true, .sound = true};
inline constexpr NotePresentation kSilentNote{.pictures = true, .shape = true, .sound = false};
inline constexpr NotePresentation kNoteWithoutShape{
    .pictures = true, .shape = false, .sound = true};
