// The sound files the program opens, by their paths under media/.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/media/WaveFile.h"

namespace media_test {

// Builds the paths of the sounds from short lists of notes, voice folders, prompts and loops, and
// finds the tunes by reading their folder from disk. NotePath joins a voice and a note index, and
// AllSoundPaths runs it over every pair before adding the prompts and loops. The lists are
// function-local statics returned by reference, so they are built on first use and can already
// serve while test suites are being registered.
inline const std::vector<std::string>& NoteFiles()
{
    static const std::vector<std::string> files = {"C",  "C#", "D",  "D#", "E",  "F",
                                                   "F#", "G",  "G#", "A",  "A#", "B"};
    return files;
}

// The note-sound folders, in the order of the Voice menu.
inline const std::vector<std::string>& VoiceFolders()
{
    static const std::vector<std::string> folders = {"English", "Spanish", "French", "Flute",
                                                     "Dogs",    "Drums",   "Strings"};
    return folders;
}

// The index is not range-checked, so it must be below NoteFiles().size(). Voice "Dogs" with note 1
// gives "Sounds/Dogs/C#.wav".
inline std::string NotePath(const std::string& voice, size_t note)
{
    return "Sounds/" + voice + "/" + NoteFiles()[note] + ".wav";
}

inline const std::vector<std::string>& PromptPaths()
{
    static const std::vector<std::string> paths = {"Sounds/PlayNotes.wav", "Sounds/GuessNotes.wav",
                                                   "Sounds/PlayTunes.wav", "Sounds/LearnTunes.wav",
                                                   "Sounds/Wow.wav"};
    return paths;
}

inline const std::vector<std::string>& LoopPaths()
{
    static const std::vector<std::string> paths = {"Sounds/Wave.wav", "Sounds/Space.wav"};
    return paths;
}

// Seven voices of twelve notes, five prompts and two loops make 91 paths.
inline std::vector<std::string> AllSoundPaths()
{
    std::vector<std::string> all;
    for (const std::string& voice : VoiceFolders())
        for (size_t note = 0; note < NoteFiles().size(); ++note)
            all.push_back(NotePath(voice, note));
    all.insert(all.end(), PromptPaths().begin(), PromptPaths().end());
    all.insert(all.end(), LoopPaths().begin(), LoopPaths().end());
    return all;
}

// Every .tun file of the Tunes folder, as the Tunes menus list them.
inline std::vector<std::filesystem::path> TuneFiles()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. The order of the entries is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(MediaPath("Tunes"), error))
        if (entry.path().extension() == ".tun")
            files.push_back(entry.path());
    return files;
}

}  // namespace media_test
