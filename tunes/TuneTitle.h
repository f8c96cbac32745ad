#pragma once
// A tune's title is the name of its file in the Tunes folder without ".tun". Only a plain file
// name will do, so that a title can never reach a file outside that folder or one the tune list
// would not show.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kTuneFileExtension = ".tun";

// The name of the title's file: title.tun.
std::string TuneFileName(const std::string& title);

enum class TitleProblem {
    None,
    Empty,             // nothing that shows: nothing at all, spaces, joiners, lone marks
    PathSeparator,     // holds / or the other systems' separator \ .
    DotName,           // "." or "..", or begins with a dot, which hides the file
    ControlCharacter,  // holds a character that is no printable text
    TooLong,           // its file name would not fit the file system
};

// What is wrong with the title, if anything; maxFileNameBytes is the longest file name the Tunes
// folder's file system takes.
TitleProblem CheckTuneTitle(const std::string& title, std::size_t maxFileNameBytes = 255);

// A sentence for the child's parent saying why the title cannot be used.
std::string TitleProblemMessage(TitleProblem problem);
