#pragma once
// The folders a desktop gives each user for a program's own files, and whether a folder can take
// new files. A program whose own folder is read-only (an installed copy) keeps what its user
// makes in the user's data folder instead.
#include <string>

// The user's data folder of the named program: $XDG_DATA_HOME/<name>/, by default
// ~/.local/share/<name>/, always ending with '/'. It may not exist yet; the caller makes it when
// it first writes there.
std::string UserDataFolder(const std::string& programName);

// The user's Music and Pictures folders, where a file dialog for music or a picture starts: the
// desktop's own (XDG_MUSIC_DIR, XDG_PICTURES_DIR), or the home folder when it names none. No
// final '/'.
std::string UserMusicFolder();
std::string UserPicturesFolder();

// Whether new files can be made in the folder. It is judged by the folder's permission bits for
// this user, as an ordinary user is judged even when the program runs as the superuser (who may
// write anywhere, but should not write into a folder that was made read-only), and by whether
// its file system is mounted read-only. False when the folder does not exist.
bool IsFolderWritable(const std::string& folder);
