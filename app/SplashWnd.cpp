#include "app/SplashWnd.h"

#include "platform/framework/App.h"
#include "platform/framework/Frame.h"
#include "res/Resource.h"
#include "view/KelumiView.h"
#include "view/MidiNotes.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// A pop-up that shows itself at once; it has no caption, so no border either.
constexpr DWORD kSplashStyle = WS_POPUP | WS_VISIBLE;

bool ClosesSplash(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: return true;
    case WM_MIDIINPUT:
        // A key pressed on a MIDI keyboard; its release is no press.
        return IsMidiNoteOn(msg.wParam, static_cast<int>(msg.lParam));
    default: return false;
    }
}

CKelumiView* ActiveViewOfMainWindow()
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return frame ? dynamic_cast<CKelumiView*>(frame->GetActiveView()) : nullptr;
}

}  // namespace

CSplashWnd::~CSplashWnd()
{
    if (s_splashWindow == this)
        s_splashWindow = nullptr;
    m_picture.DeleteObject();
}

void CSplashWnd::ShowSplash(CWnd* owner)
{
    if (!s_splashEnabled || s_splashWindow)
        return;
    // Stored first, so that the class already counts as open while its window is being made.
    s_splashWindow = new CSplashWnd;
    if (!s_splashWindow->Create(owner)) {
        // A window that was made and then failed in its creation has deleted its object already
        // (PostNcDestroy, whose destructor cleared s_splashWindow): only an object that never
        // had a window is left to delete here, so nothing is deleted twice.
        delete s_splashWindow;
        return;
    }
    s_splashWindow->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* owner)
{
    if (!m_picture.LoadBitmap(IDB_SPLASH))
        return FALSE;
    BITMAP size{};
    m_picture.GetBitmap(&size);
    // The framework's windows show the arrow cursor and never erase a background of their own,
    // which is all the splash asks of its window class.
    return CreateEx(0, nullptr, nullptr, kSplashStyle, 0, 0, size.bmWidth, size.bmHeight,
                    owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Over the owner once it is on screen (About), over the screen's work area before (start-up).
    CenterWindow();
    return 0;
}

// The window keeps what it was painted with, so the picture is needed again only when the window
// must paint anew (uncovered): it is loaded for each paint and let go of after, rather than held
// in memory beside the window's own copy for as long as the splash shows.
void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    if (!m_picture.m_hObject && !m_picture.LoadBitmap(IDB_SPLASH))
        return;
    CDC pictureDC;
    if (!pictureDC.CreateCompatibleDC(&dc))
        return;
    BITMAP size{};
    m_picture.GetBitmap(&size);
    CBitmap* previous = pictureDC.SelectObject(&m_picture);
    dc.BitBlt(0, 0, size.bmWidth, size.bmHeight, &pictureDC, 0, 0, SRCCOPY);
    pictureDC.SelectObject(previous);
    pictureDC.DeleteDC();
    m_picture.DeleteObject();
}

BOOL CSplashWnd::FilterSplashMessage(MSG* pMsg)
{
    if (!s_splashWindow || !ClosesSplash(*pMsg))
        return FALSE;
    s_splashWindow->CloseSplash();
    return TRUE;
}

void CSplashWnd::CloseSplash()
{
    // At start-up this starts over the loop the view began; after About it plays the loop that
    // About stopped. Nothing plays when background sound is off.
    if (CKelumiView* view = ActiveViewOfMainWindow())
        view->StartAmbientSound();
    // Deletes this object (PostNcDestroy): nothing of it may be touched after.
    DestroyWindow();
    if (CWnd* mainWindow = AfxGetMainWnd())
        mainWindow->UpdateWindow();
}

void CSplashWnd::PostNcDestroy() { delete this; }
