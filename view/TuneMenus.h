#pragma once
// The tune items of Tunes > Play and Tunes > Learn: item i, at position i before the pop-up's
// own items, shows the view's title i and gives command first + i. Saving and deleting tunes keep
// the items so while the program runs, in the order the next start would list them.
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CMenu;

// Where a new title goes among the listed ones: before the first whose file name sorts after its
// own, as the tune search orders files.
int TuneListPosition(const std::vector<std::string>& titles, const std::string& title);

// Makes the tune items from position `from` on anew from `titles`, the view's titles now; the
// pop-up held `listedBefore` tune items. The items before `from` stay as they are.
void RelistTuneMenuItems(CMenu* menu, int from, int listedBefore, UINT firstId,
                         const std::vector<std::string>& titles);
