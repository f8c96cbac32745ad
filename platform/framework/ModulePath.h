#pragma once
// The full path of the running program's file, with every link resolved; empty when the system
// cannot tell.
#include <string>

std::string GetModuleFileName();
