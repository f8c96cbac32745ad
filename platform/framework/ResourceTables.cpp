/*
 * Keeps menu and toolbar resources in two maps by id; registering an id again replaces its entry.
 * The maps hold spans and pointers, not copies, so registered data must outlive every lookup.
 * Being function-local statics, they exist even for a registration made during static
 * initialisation.
 */
#include "platform/framework/ResourceTables.h"

#include <map>

namespace {

std::map<UINT, std::span<const MenuEntry>>& Menus()
{
    static std::map<UINT, std::span<const MenuEntry>> menus;
    return menus;
}

std::map<UINT, const ToolBarResource*>& ToolBars()
{
    static std::map<UINT, const ToolBarResource*> toolBars;
    return toolBars;
}

}  // namespace

void RegisterMenuResource(UINT id, std::span<const MenuEntry> entries) { Menus()[id] = entries; }

void RegisterToolBarResource(UINT id, const ToolBarResource* resource)
{
    ToolBars()[id] = resource;
}

std::span<const MenuEntry> FindMenuResource(UINT id)
{
    const auto found = Menus().find(id);
    return found == Menus().end() ? std::span<const MenuEntry>() : found->second;
}

const ToolBarResource* FindToolBarResource(UINT id)
{
    const auto found = ToolBars().find(id);
    return found == ToolBars().end() ? nullptr : found->second;
}
