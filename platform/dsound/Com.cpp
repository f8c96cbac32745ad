// The component runtime needs nothing of its own here; the count keeps CoInitialize and
// CoUninitialize balanced the way callers expect.
#include "platform/dsound/Com.h"

namespace {
int g_comCount = 0;
}

HRESULT CoInitialize(void* reserved)
{
    if (reserved != nullptr)
        return E_INVALIDARG;
    return g_comCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (g_comCount > 0)
        --g_comCount;
}

int ComInitializeCount() { return g_comCount; }
