#include "app/base/NameTables.h"

const std::string NoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const std::string PictureNames[2] = {"Spring", "Beetle with Balloons"};
// In the order of the Voice menu's commands, ID_VOICE_ENGLISH first.
const std::string VoiceNames[7] = {"English", "Spanish", "French", "Flute", "Dogs", "Drums", "Strings"};
