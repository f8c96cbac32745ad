#pragma once
// The tune items of Tunes > Play and Tunes > Learn: item i, at position i before the pop-up's
// own items, shows the view's title i and gives command first + i. Saving and deleting tunes keep
// the items so while the program runs.
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CMenu;

// Puts title in as item `position` (the titles before it are already listed).
void InsertTuneMenuItem(CMenu* menu, int position, UINT firstId, const std::string& title);

// Takes item `position` out; the items after it move up and take the commands of their new
// positions. `titles` are the view's titles after the removal.
void RemoveTuneMenuItem(CMenu* menu, int position, UINT firstId,
                        const std::vector<std::string>& titles);
