#pragma once
// The names behind the program's indices: note names (by NoteIndex, also the note-sound file
// names), picture names (the texts of the Picture menus) and voice names (the note-sound folders).
#include <string>

#include "tunes/Note.h"

constexpr int kPictureNameCount = 2;
constexpr int kVoiceNameCount = 7;

extern const std::string NoteNames[kNoteCount];
extern const std::string PictureNames[kPictureNameCount];
extern const std::string VoiceNames[kVoiceNameCount];
