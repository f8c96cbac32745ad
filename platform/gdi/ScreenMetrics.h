#pragma once
// The size of the screen, as the program reads it to scale its pictures. The framework reports
// the real screen at start-up; tests put a size of their own in its place. Until either happens
// the screen is the 1024 x 768 the artwork was made for.

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// The width (SM_CXSCREEN) or height (SM_CYSCREEN) of the screen in pixels; 0 for other indices.
int GetSystemMetrics(int index);

// Called by the framework with the size of the primary screen.
void SetScreenMetrics(int width, int height);

// A size that overrides the real one until called again with 0, 0.
void SetScreenMetricsForTest(int width, int height);
