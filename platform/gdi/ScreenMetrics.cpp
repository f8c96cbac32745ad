/*
 * Resolves a screen-size query afresh at each call, trying a test override, then an installed
 * callback, then a stored size.
 */
#include "platform/gdi/ScreenMetrics.h"

namespace {

struct ScreenSize {
    int width;
    int height;
};

ScreenSize g_screen{1024, 768};
ScreenSize g_testScreen{0, 0};
ScreenSizeSource g_source = nullptr;

ScreenSize CurrentScreen()
{
    // Width alone switches the override on, so 0, 0 turns it off.
    if (g_testScreen.width > 0)
        return g_testScreen;
    ScreenSize now{0, 0};
    if (g_source && g_source(&now.width, &now.height) && now.width > 0 && now.height > 0)
        return now;
    return g_screen;
}

}  // namespace

int GetSystemMetrics(int index)
{
    const ScreenSize s = CurrentScreen();
    switch (index) {
    case SM_CXSCREEN: return s.width;
    case SM_CYSCREEN: return s.height;
    default: return 0;
    }
}

void SetScreenMetrics(int width, int height)
{
    // A size such as 0 x 600 is dropped whole, so the last fallback stays positive.
    if (width > 0 && height > 0)
        g_screen = {width, height};
}

void SetScreenMetricsForTest(int width, int height) { g_testScreen = {width, height}; }

void SetScreenSizeSource(ScreenSizeSource source) { g_source = source; }
