#pragma once
// The program's menu, toolbar and string tables, and the one call that registers them together
// with the embedded bitmaps and icons before anything asks for a resource.
#include <span>

#include "platform/framework/ResourceTables.h"
#include "platform/framework/Strings.h"

std::span<const MenuEntry> MainMenuTable();
const ToolBarResource& MainToolBarTable();
std::span<const StringResource> StringTable();

void RegisterProgramResources();
