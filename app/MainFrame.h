#pragma once
// CMainFrame, the main window: always maximised, no sizing border and no maximise box, captioned
// "Zanfora" for the whole run, with the toolbar along the top and a one-pane status bar at the
// bottom. The sound engine runs exactly while a successfully created frame exists: OnCreate takes
// the device the application opened ahead (app/SoundOpenedAhead.h), and the destructor stops it.
#include "platform/framework/ControlBars.h"
#include "platform/framework/Frame.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CStatusBar m_statusBar;
    CToolBar m_toolBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnAbout();

    DECLARE_MESSAGE_MAP()
};

// The frame's window style: maximised, caption, system menu and minimise box only.
constexpr DWORD kMainFrameStyle = WS_MAXIMIZE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
