#include "app/MainFrame.h"

#include "app/SoundOpenedAhead.h"
#include "app/SplashWnd.h"
#include "platform/framework/App.h"
#include "res/Resource.h"
#include "sound/SoundEngine.h"
#include "view/KelumiView.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_APP_ABOUT, OnAbout)
END_MESSAGE_MAP()

namespace {

// One message pane and no key-state panes.
const UINT kIndicators[] = {ID_SEPARATOR};

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // Safe when the start failed part-way or never ran; a device still being opened ahead is
    // waited for, so that it is not opened after it was closed.
    AbandonSoundStartup();
    SoundShutdown();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Replacing the style as a whole also drops the document name from the caption.
    cs.style = kMainFrameStyle;
    cs.x = 0;
    cs.y = 0;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, RECT{}, AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_statusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    if (FAILED(FinishSoundStartup(m_hWnd))) {
        AfxMessageBox(IDS_ERROR_INIT_SOUND, MB_OK);
        return -1;
    }
    SetFocus();
    // The frame is not on screen yet, so the splash is centred on the screen.
    CSplashWnd::ShowSplash(this);
    return 0;
}

void CMainFrame::OnAbout()
{
    auto* view = dynamic_cast<CKelumiView*>(GetActiveView());
    if (view)
        view->StopAmbientSound();
    // The About picture is the splash window; closing it starts the ambient sound again.
    CSplashWnd::ShowSplash(this);
}
