#include "app/SoundOpenedAhead.h"

#include <future>

#include "sound/SoundEngine.h"

namespace {

// The one opening ahead; not valid once its outcome was taken or abandoned.
std::future<HRESULT> g_opening;

}  // namespace

void BeginSoundStartup()
{
    if (AbandonSoundStartup())
        SoundShutdown();
    // The device does not depend on the window it is opened for, so it is opened for none.
    g_opening = std::async(std::launch::async, [] { return SoundStartup(nullptr); });
}

HRESULT FinishSoundStartup(HWND window)
{
    return g_opening.valid() ? g_opening.get() : SoundStartup(window);
}

bool AbandonSoundStartup()
{
    if (!g_opening.valid())
        return false;
    g_opening.get();
    return true;
}
