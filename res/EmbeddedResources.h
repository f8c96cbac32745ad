#pragma once
// The BMP files of res/bmp and res/icon, compiled into the program.
#include <span>

#include "platform/resources/ResourceTable.h"

std::span<const ResourceBlob> EmbeddedBitmaps();
std::span<const ResourceBlob> EmbeddedIcons();
