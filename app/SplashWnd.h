#pragma once
// CSplashWnd shows the title picture at start-up and as the About box. Whether it may be shown at
// all is decided once, from the command line, before the main window exists.
class CSplashWnd {
public:
    static void SetSplashEnabled(bool enabled) { s_splashEnabled = enabled; }
    static bool IsSplashEnabled() { return s_splashEnabled; }

private:
    static inline bool s_splashEnabled = false;
};
