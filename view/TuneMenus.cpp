#include "view/TuneMenus.h"

#include "platform/framework/Menu.h"

void InsertTuneMenuItem(CMenu* menu, int position, UINT firstId, const std::string& title)
{
    if (!menu)
        return;
    const auto at = static_cast<UINT>(position);
    menu->InsertMenu(at, MF_BYPOSITION | MF_STRING, firstId + at, title.c_str());
}

void RemoveTuneMenuItem(CMenu* menu, int position, UINT firstId,
                        const std::vector<std::string>& titles)
{
    if (!menu)
        return;
    const auto at = static_cast<UINT>(position);
    const auto before = static_cast<UINT>(titles.size() + 1);
    // A command is its title's position, so the items behind the removed one are made anew.
    for (UINT i = at; i < before; ++i)
        menu->DeleteMenu(at, MF_BYPOSITION);
    for (UINT i = at; i < titles.size(); ++i)
        menu->InsertMenu(i, MF_BYPOSITION | MF_STRING, firstId + i, titles[i].c_str());
}
