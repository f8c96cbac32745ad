#include "app/base/NameTables.h"

const std::string NoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const std::string PictureNames[2] = {"Spring", "Beetle with Balloons"};
const std::string VoiceNames[1] = {"English"};
