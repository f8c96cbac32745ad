#pragma once
// Writes the built-in paintings as C++ source for the view.
#include "Drawing.h"

#include <string>
#include <vector>

bool WriteRecordsSource(const std::string& path, const std::vector<FinishedDrawing>& drawings);
