#pragma once
// The size of the screen, as callers read it when they size their bitmaps. The framework installs
// a source that reports the screen as it is at each reading (the screen the program's window is
// on, which may change while it runs), and reports the screen at start-up for when the source
// cannot tell; tests put a size of their own in place of both. Until any of them answers, the
// screen reads as 1024 x 768, so that a size read before the framework starts is never zero.

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// The width (SM_CXSCREEN) or height (SM_CYSCREEN) of the screen in pixels; 0 for other indices.
int GetSystemMetrics(int index);

// Called by the framework with the size of the primary screen.
void SetScreenMetrics(int width, int height);

// Asked at every reading; true with a size when it can tell the screen of the moment. nullptr
// removes it.
using ScreenSizeSource = bool (*)(int* width, int* height);
void SetScreenSizeSource(ScreenSizeSource source);

// A size that overrides the real one until called again with 0, 0.
void SetScreenMetricsForTest(int width, int height);
