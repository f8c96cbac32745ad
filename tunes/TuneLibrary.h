#pragma once
// The Tunes folder as a library of titled tunes: where a title's file is, whether it is there,
// and saving and deleting by title. Every operation checks the title first, so none of them ever
// touches a file outside the folder; the folder may be given with or without a final '/'.
#include <string>

#include "tunes/Tune.h"
#include "tunes/TuneTitle.h"

// The name of the Tunes folder that the program's folder and the user's data folder each hold.
inline constexpr const char* kTunesFolderName = "Tunes";

// The Tunes folder inside a folder that ends with '/': folder/Tunes/.
std::string TunesFolderOf(const std::string& folder);

// The file of the title in the folder: folder/title.tun.
std::string TuneFileIn(const std::string& tunesFolder, const std::string& title);

// CheckTuneTitle with the folder's own limit on the length of a file name.
TitleProblem CheckTuneTitleIn(const std::string& tunesFolder, const std::string& title);

// True when the folder holds a file (or anything else) under the title's name.
bool TuneExistsIn(const std::string& tunesFolder, const std::string& title);

// Saves the tune as the title's file (see SaveTuneFile). A bad title is refused with its
// message; every failure is shown, and the result then is false.
bool SaveTuneAs(const std::string& tunesFolder, const std::string& title, const Tune& tune);

// Deletes the title's file, which must be a file (not a folder) in the folder. Failures are
// shown with the file class's message; the result then is false.
bool DeleteTuneIn(const std::string& tunesFolder, const std::string& title);
