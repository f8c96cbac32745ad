/*
 * Finds a new title's place among the listed tunes and rebuilds a pop-up's items from a position
 * on, keeping commands and titles in step.
 */
#include "view/TuneMenus.h"

#include "catalog/TuneFolders.h"
#include "platform/framework/Menu.h"

int TuneListPosition(const std::vector<std::string>& titles, const std::string& title)
{
    int position = 0;
    while (position < static_cast<int>(titles.size()) &&
           !TuneListedBefore(title, titles[static_cast<std::size_t>(position)]))
        ++position;
    return position;
}

void RelistTuneMenuItems(CMenu* menu, int from, int listedBefore, UINT firstId,
                         const std::vector<std::string>& titles)
{
    if (!menu)
        return;
    // Each deletion moves the next item up to `at`: from 2 with 5 listed, three deletions there
    // remove items 2 to 4.
    const auto at = static_cast<UINT>(from);
    // A command is its title's position, so every item behind `from` is made anew.
    for (int i = from; i < listedBefore; ++i)
        menu->DeleteMenu(at, MF_BYPOSITION);
    // Going upwards keeps these items ahead of the pop-up's own.
    for (UINT i = at; i < titles.size(); ++i)
        menu->InsertMenu(i, MF_BYPOSITION | MF_STRING, firstId + i, titles[i].c_str());
}
