#pragma once
// The generic shapes of the program's menu and toolbar resources, which res/ fills and registers at
// start-up, found again by resource id.
#include <span>

#include "platform/core/Types.h"

// Menu item flags.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// A menu resource is a flat list read in order: a Popup entry opens a sub-menu that the matching
// End entry closes; Item and Separator entries belong to the innermost open popup.
enum class MenuEntryKind { Popup, Item, Separator, End };

struct MenuEntry {
    MenuEntryKind kind;
    const char* text;  // with '&' before the mnemonic and '\t' before shortcut text
    UINT id;
    UINT flags;  // MF_CHECKED for an item checked in the resource
};

// A toolbar resource: the size of each button image and the button commands in order, ID_SEPARATOR
// (0) standing for a separator. The images are the bitmap resource of the same id, side by side in
// button order.
struct ToolBarResource {
    int version;
    int imageWidth;
    int imageHeight;
    std::span<const UINT> items;
};

void RegisterMenuResource(UINT id, std::span<const MenuEntry> entries);
void RegisterToolBarResource(UINT id, const ToolBarResource* resource);
std::span<const MenuEntry> FindMenuResource(UINT id);  // empty when missing
const ToolBarResource* FindToolBarResource(UINT id);   // nullptr when missing
