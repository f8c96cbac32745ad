#include "catalog/NameTables.h"

const std::string NoteNames[kNoteCount] = {"C",  "C#", "D",  "D#", "E",  "F",
                                           "F#", "G",  "G#", "A",  "A#", "B"};
const std::string PictureNames[kPictureNameCount] = {"Spring", "Beetle with Balloons"};
// In the order of the Voice menu's commands, ID_VOICE_ENGLISH first.
const std::string VoiceNames[kVoiceNameCount] = {"English", "Spanish", "French", "Flute",
                                                 "Dogs",    "Drums",   "Strings"};
