/*
 * Holds one span for bitmaps and one for icons, which registering replaces and lookups scan in
 * order; entries are not copied, so a registered table must outlive its use.
 */
#include "platform/resources/ResourceTable.h"

namespace {

std::span<const ResourceBlob> g_bitmaps;
std::span<const ResourceBlob> g_icons;

const ResourceBlob* FindIn(std::span<const ResourceBlob> table, std::uint16_t id)
{
    // The first of several equal ids wins.
    for (const ResourceBlob& blob : table)
        if (blob.id == id)
            return &blob;
    return nullptr;
}

}  // namespace

void RegisterBitmapResources(std::span<const ResourceBlob> table) { g_bitmaps = table; }
void RegisterIconResources(std::span<const ResourceBlob> table) { g_icons = table; }
const ResourceBlob* FindBitmapBlob(std::uint16_t id) { return FindIn(g_bitmaps, id); }
const ResourceBlob* FindIconBlob(std::uint16_t id) { return FindIn(g_icons, id); }
