#pragma once
// Where the tunes are kept. The Tunes folder beside the program comes with tunes; where it can be
// written (a build tree, a copied folder) it is the only place, and saving and deleting work in
// it. Where it cannot (an installed copy), the user's own tunes live in Tunes/ of the user's data
// folder: they are saved and deleted there, listed together with the program's tunes, and a
// user's tune with the title of one of the program's is the one played. Nothing is then ever
// written beside the program.
#include <string>
#include <vector>

struct TuneFolders {
    std::string program;  // the folder holding the program's Tunes/, ending with '/'
    std::string user;     // the folder holding the user's Tunes/, ending with '/'; empty when the
                          // program's own Tunes folder takes the user's tunes
};

// For a program folder and a user data folder, each ending with '/'.
TuneFolders TuneFoldersFor(const std::string& programFolder, const std::string& userFolder);
// For the running program and its user.
TuneFolders CurrentTuneFolders();

bool KeepsUserTunesApart(const TuneFolders& folders);

// The order the tune search lists files in: by file name, so "Row b" comes before "Row".
bool TuneListedBefore(const std::string& a, const std::string& b);

// Every title, the program's and the user's, once each, in the order the tune search lists
// their files.
std::vector<std::string> ListAllTunes(const TuneFolders& folders);

// The titles Delete may offer: the user's own tunes (all of them where there is one place).
std::vector<std::string> ListDeletableTunes(const TuneFolders& folders);

// The file a title plays from: the user's when the user has one under that title, else the
// program's.
std::string TuneFileOf(const TuneFolders& folders, const std::string& title);

// The Tunes folder that Save writes into and Delete deletes from, ending with '/'.
std::string TunesFolderForChanges(const TuneFolders& folders);

// Whether a title's file exists in the program's own Tunes folder, which Delete never touches
// where the user's tunes are kept apart.
bool IsProgramTune(const TuneFolders& folders, const std::string& title);
