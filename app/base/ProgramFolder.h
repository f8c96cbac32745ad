#pragma once
// The folder that holds the running program, ending with its '/': the base of every media path.
// It is worked out once, at the first call.
#include <string>

std::string GetProgramFolder();

// The folder part of a program path: everything up to and including the last '/', or an empty
// string when there is none (the media paths are then relative to the current directory).
std::string ProgramFolderOf(const std::string& modulePath);
