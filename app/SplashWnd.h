#pragma once
// CSplashWnd shows the title picture in a borderless window owned by the main frame: at start-up
// and again as the About box. It has no timer and no buttons. It stays until the child presses a
// key or a mouse button anywhere in the program, and that press does nothing else: the
// application hands every queued message to FilterSplashMessage before anything else sees it.
// Closing it starts the view's ambient loop again from the beginning of its file.
//
// At most one splash window exists at a time; it owns its object and deletes it when its window
// is gone. Whether it may be shown at all is decided once, from the command line, before the main
// window exists.
#include "platform/framework/Wnd.h"
#include "platform/gdi/Gdi.h"

class CSplashWnd : public CWnd {
public:
    ~CSplashWnd() override;

    static void SetSplashEnabled(bool enabled) { s_splashEnabled = enabled; }
    static bool IsSplashEnabled() { return s_splashEnabled; }

    // Opens the splash window owned by owner (or by nothing), unless the splash is disabled or
    // already open. Nothing is shown, and nothing said, when the picture or the window cannot be
    // made.
    static void ShowSplash(CWnd* owner);

    // The splash window's look at a queued message of any window: TRUE when the message was a key
    // or mouse-button press that closed the open splash, and so must reach no window.
    static BOOL FilterSplashMessage(MSG* pMsg);

    // The open splash window, or nullptr.
    static CSplashWnd* GetSplashWindow() { return s_splashWindow; }

protected:
    CSplashWnd() = default;

    // Made by its own Create, with the window's Create left visible beside it.
    using CWnd::Create;
    BOOL Create(CWnd* owner);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void CloseSplash();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_picture;  // the title picture, only from its load to the paint that shows it

    static inline CSplashWnd* s_splashWindow = nullptr;
    static inline bool s_splashEnabled = false;
};
