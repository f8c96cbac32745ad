#pragma once
// Where the program's sounds and tunes are, beside the program:
//   Sounds/<voice>/<note>.wav   a note of a voice
//   Sounds/<prompt file>        a spoken prompt such as PlayNotes.wav
//   Tunes/<title>.tun           a tune, listed in the Tunes menus under its title
//   Sounds/Wave.wav, Space.wav  the ambient loops of the two scenes
// Everything is found from the program's folder, so the program sounds the same whichever
// folder it was started from.
// Every path is plain concatenation of its parts: no text is ever read as a format pattern, so a
// folder named "100%" works.
#include <string>
#include <vector>

// The forms taking a folder are the core; the others use GetProgramFolder().
std::string NoteSoundPath(const std::string& folder, int voice, int note);
std::string NoteSoundPath(int voice, int note);
std::string PromptPath(const std::string& folder, const std::string& promptFile);
std::string PromptPath(const std::string& promptFile);
std::string TunePath(const std::string& folder, const std::string& title);
std::string TunePath(const std::string& title);

// The titles (file names without ".tun") of the tune files of the folder's Tunes/, in name order,
// leaving out the names a tune cannot be saved under; empty when there is no such folder or no
// tune in it.
std::vector<std::string> ListTuneTitles(const std::string& folder);
std::vector<std::string> ListTuneTitles();

// Sounds/Wave.wav for the seascape (IDB_SEASCAPE), Sounds/Space.wav for any other.
std::string AmbientSoundPath(const std::string& folder, int backgroundId);
std::string AmbientSoundPath(int backgroundId);
