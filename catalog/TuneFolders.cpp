/*
 * Chooses where tunes are saved and deleted, and presents the program's and the user's tunes as
 * one list. TuneFoldersFor records the choice in the user field: empty means the program's side
 * takes the changes. The other functions that take a TuneFolders follow that field without testing
 * for write access again.
 */
#include "catalog/TuneFolders.h"

#include <algorithm>
#include <filesystem>

#include "catalog/MediaPaths.h"
#include "catalog/ProgramFolder.h"
#include "platform/framework/UserFolders.h"
#include "tunes/TuneLibrary.h"

namespace {

// The name of the user's data folder of this program, as desktops name them.
const char* const kUserFolderName = "kelumi";

bool Exists(const std::string& path)
{
    // The status is that of a link itself, so a dangling link counts as existing; the error code
    // keeps a failure from throwing.
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Saving can make a missing Tunes folder, so then the program's folder itself decides.
bool TakesChanges(const std::string& programFolder)
{
    const std::string tunes = programFolder + kTunesFolderName;
    if (Exists(tunes))
        return IsFolderWritable(tunes);
    // An empty program folder stands for the current directory, which has to be named "." to be
    // tested.
    return IsFolderWritable(programFolder.empty() ? std::string(".") : programFolder);
}

}  // namespace

bool TuneListedBefore(const std::string& a, const std::string& b)
{
    // Comparing file names, not titles, matters when one title begins another: "Song 2.tun" comes
    // before "Song.tun", as a space sorts before '.'.
    return TuneFileName(a) < TuneFileName(b);
}

TuneFolders TuneFoldersFor(const std::string& programFolder, const std::string& userFolder)
{
    return {programFolder, TakesChanges(programFolder) ? std::string() : userFolder};
}

TuneFolders CurrentTuneFolders()
{
    return TuneFoldersFor(GetProgramFolder(), UserDataFolder(kUserFolderName));
}

bool KeepsUserTunesApart(const TuneFolders& folders) { return !folders.user.empty(); }

std::vector<std::string> ListAllTunes(const TuneFolders& folders)
{
    std::vector<std::string> titles = ListTuneTitles(folders.program);
    if (!KeepsUserTunesApart(folders))
        return titles;
    // A title present in both folders is listed once.
    for (const std::string& title : ListTuneTitles(folders.user))
        if (std::find(titles.begin(), titles.end(), title) == titles.end())
            titles.push_back(title);
    // The user's titles were appended after the program's, so the merged list needs sorting again.
    std::stable_sort(titles.begin(), titles.end(), TuneListedBefore);
    return titles;
}

std::vector<std::string> ListDeletableTunes(const TuneFolders& folders)
{
    return ListTuneTitles(KeepsUserTunesApart(folders) ? folders.user : folders.program);
}

std::string TuneFileOf(const TuneFolders& folders, const std::string& title)
{
    // The user's file hides a program tune of the same title; if neither exists, the program's
    // path is still returned.
    if (KeepsUserTunesApart(folders) && Exists(TunePath(folders.user, title)))
        return TunePath(folders.user, title);
    return TunePath(folders.program, title);
}

std::string TunesFolderForChanges(const TuneFolders& folders)
{
    return TunesFolderOf(KeepsUserTunesApart(folders) ? folders.user : folders.program);
}

bool IsProgramTune(const TuneFolders& folders, const std::string& title)
{
    return Exists(TunePath(folders.program, title));
}
