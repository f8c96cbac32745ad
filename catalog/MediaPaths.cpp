/*
 * Builds the paths of sound and tune files and lists the tune titles found in a folder. Sound
 * paths are joined without looking at the disk, so a returned path may name a file that does not
 * exist. The folder passed in must be empty or end with '/', because no separator is added after
 * it.
 */
#include "catalog/MediaPaths.h"

#include "catalog/NameTables.h"
#include "catalog/ProgramFolder.h"
#include "platform/framework/FileFind.h"
#include "res/Resource.h"
#include "tunes/TuneLibrary.h"
#include "tunes/TuneTitle.h"

namespace {

const char* const kSoundsFolder = "Sounds/";
const char* const kWaveExtension = ".wav";

}  // namespace

std::string NoteSoundPath(const std::string& folder, int voice, int note)
{
    // A voice or note outside the tables names no file.
    if (voice < 0 || voice >= kVoiceNameCount || !IsNote(note))
        return {};
    // With folder "/opt/k/", voice 3 and note 1 this gives "/opt/k/Sounds/Flute/C#.wav".
    return folder + kSoundsFolder + VoiceNames[voice] + "/" + NoteNames[note] + kWaveExtension;
}

std::string NoteSoundPath(int voice, int note)
{
    return NoteSoundPath(GetProgramFolder(), voice, note);
}

std::string PromptPath(const std::string& folder, const std::string& promptFile)
{
    // The prompt name brings its own extension and is not checked.
    return folder + kSoundsFolder + promptFile;
}

std::string PromptPath(const std::string& promptFile)
{
    return PromptPath(GetProgramFolder(), promptFile);
}

std::string TunePath(const std::string& folder, const std::string& title)
{
    return TuneFileIn(TunesFolderOf(folder), title);
}

std::string TunePath(const std::string& title) { return TunePath(GetProgramFolder(), title); }

std::vector<std::string> ListTuneTitles(const std::string& folder)
{
    std::vector<std::string> titles;
    CFileFind finder;
    const std::string pattern = TunesFolderOf(folder) + "*" + std::string(kTuneFileExtension);
    BOOL more = finder.FindFile(pattern.c_str());
    while (more) {
        // FindNextFile must run before the title is read: it moves to the current match and
        // returns whether another follows, so the last match is still handled when it returns
        // false.
        more = finder.FindNextFile();
        // A file whose name Save and Delete would refuse (".hidden.tun", "a\\b.tun") is not a
        // tune of the list: it could be played but never deleted.
        std::string title = finder.GetFileTitle();
        if (CheckTuneTitle(title) == TitleProblem::None)
            titles.push_back(std::move(title));
    }
    return titles;
}

std::vector<std::string> ListTuneTitles() { return ListTuneTitles(GetProgramFolder()); }

std::string AmbientSoundPath(const std::string& folder, int backgroundId)
{
    // No id is rejected, so unlike a note's path this one is never empty.
    return folder + kSoundsFolder +
           (backgroundId == static_cast<int>(IDB_SEASCAPE) ? "Wave.wav" : "Space.wav");
}

std::string AmbientSoundPath(int backgroundId)
{
    return AmbientSoundPath(GetProgramFolder(), backgroundId);
}
