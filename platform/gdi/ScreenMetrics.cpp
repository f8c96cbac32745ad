#include "platform/gdi/ScreenMetrics.h"

namespace {

struct ScreenSize {
    int width;
    int height;
};

ScreenSize g_screen{1024, 768};
ScreenSize g_testScreen{0, 0};

} // namespace

int GetSystemMetrics(int index)
{
    const ScreenSize& s = g_testScreen.width > 0 ? g_testScreen : g_screen;
    switch (index) {
    case SM_CXSCREEN: return s.width;
    case SM_CYSCREEN: return s.height;
    default: return 0;
    }
}

void SetScreenMetrics(int width, int height)
{
    if (width > 0 && height > 0)
        g_screen = {width, height};
}

void SetScreenMetricsForTest(int width, int height)
{
    g_testScreen = {width, height};
}
