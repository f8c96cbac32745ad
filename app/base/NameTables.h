#pragma once
// The names behind the program's indices: note names (by NoteIndex, also the note-sound file
// names), picture names (the texts of the Picture menus) and voice names (the note-sound folders).
#include <string>

extern const std::string NoteNames[12];
extern const std::string PictureNames[2];
extern const std::string VoiceNames[7];

constexpr int kNoteNameCount = 12;
constexpr int kPictureNameCount = 2;
constexpr int kVoiceNameCount = 7;
