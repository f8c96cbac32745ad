#include "platform/resources/BitmapResource.h"

#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiTypes.h"
#include "platform/resources/BitmapFile.h"
#include "platform/resources/ResourceTable.h"

// A resource handle is the registered blob itself; loading and locking only point into it, past
// the 14-byte file header, once the blob has been checked as a whole.
HRSRC FindResource(HMODULE /*module*/, UINT resourceId, UINT type)
{
    if (type != RT_BITMAP || resourceId > 0xFFFF)
        return nullptr;
    const ResourceBlob* blob = FindBitmapBlob(static_cast<std::uint16_t>(resourceId));
    if (!blob || !ParseBitmapFile(blob->data, blob->size, nullptr))
        return nullptr;
    return reinterpret_cast<HRSRC>(blob);
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource)
{
    if (!resource)
        return nullptr;
    const auto* blob = reinterpret_cast<const ResourceBlob*>(resource);
    return blob->data + sizeof(BITMAPFILEHEADER);
}

const void* LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource)
{
    if (!resource)
        return 0;
    const auto* blob = reinterpret_cast<const ResourceBlob*>(resource);
    return static_cast<DWORD>(blob->size - sizeof(BITMAPFILEHEADER));
}
