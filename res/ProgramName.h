#pragma once
// The program's own name: the caption of its message boxes, the application name its settings,
// its one copy per display and its MIDI connections go by, and its title string. (The main
// window's caption is "Zanfora", the name the children know.)

inline constexpr const char* kProgramName = "Kelumi";
