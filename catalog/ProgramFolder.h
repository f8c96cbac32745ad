#pragma once
// The folder that holds the running program, ending with its '/': the base of every media path.
// It is worked out once, at the first call.
#include <string>

std::string GetProgramFolder();

// The folder part of a program path: everything up to and including the last '/', or an empty
// string when there is none (the media paths are then relative to the current directory).
std::string ProgramFolderOf(const std::string& modulePath);

// For tests only: puts `folder` (ending with '/') in the place of the program's own folder until
// it is called again, so that a test can give the program Sounds/ and Tunes/ of its own without
// touching the folder the other tests share; an empty string returns to the program's own.
void SetProgramFolderForTest(const std::string& folder);
