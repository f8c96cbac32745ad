#pragma once
// CWnd is one window of the program, shown through a Qt widget of its own.
//
// Every window that paints itself has a surface: a 32-bit bitmap of its client size owned by the
// window. GetDC / CClientDC draw into the surface, and every operation presents the part of the
// surface it changed on the screen at once. A repaint (Invalidate followed by UpdateWindow, which
// is synchronous, or the window being uncovered) sends WM_PAINT, whose handler (for a view,
// OnDraw) composes the surface anew, and then presents all of it. The widget's own paint event
// only presents the part of the surface it is asked to.
//
// Qt's key, mouse-button and timer events reach the message map as WM_ messages. A window is
// destroyed by DestroyWindow (children first, then WM_DESTROY, then PostNcDestroy), never by Qt.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/CmdTarget.h"
#include "platform/gdi/Gdi.h"

class WndWidget;
struct WndEvents;
class CFrameWnd;
class CMenu;
struct CCreateContext;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    static CWnd* FromHandle(HWND hWnd) { return reinterpret_cast<CWnd*>(hWnd); }
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Creates the window as a child of parent (a top-level window when parent is nullptr) with
    // rect as its client area, sends WM_CREATE and fails (the window destroyed again) when its
    // handler returns -1.
    virtual BOOL Create(const char* className, const char* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                  int y, int width, int height, HWND parent, void* menu, void* param = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    virtual void PostNcDestroy();

    // The window's own look at a queued message before it is dispatched; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: routes the command through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL deep = TRUE, BOOL onlyPermanent = FALSE);

    CWnd* GetParent() const { return m_parent; }
    CFrameWnd* GetParentFrame() const;
    const std::vector<CWnd*>& Children() const { return m_children; }
    UINT GetDlgCtrlID() const { return m_id; }
    DWORD GetStyle() const { return m_style; }
    BOOL IsWindowVisible() const;

    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL ShowWindow(int showCommand);
    void SetWindowText(const char* text);
    std::string GetWindowText() const;
    CWnd* SetFocus();

    void Invalidate(BOOL erase = TRUE);
    // Repaints now if the window was invalidated: WM_PAINT into the surface, then presented.
    virtual void UpdateWindow();
    BOOL RedrawWindow();

    // A context drawing into the surface; what each operation changed is presented at once.
    // ReleaseDC frees it.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    // The surface bitmap (nullptr for windows that do not paint themselves).
    HBITMAP GetSurface();
    // Presents the changed part of the surface (client coordinates, right and bottom exclusive)
    // on the screen now.
    void PresentSurface(const RECT& changed);
    // Trades the surface for other, a bitmap of the same size that the window's owner keeps, so
    // that a whole other picture comes onto the window without a pixel copied. FALSE, with nothing
    // traded, for a bitmap of another size or while a context from GetDC draws into the surface.
    // The screen shows it at the next repaint.
    BOOL TradeSurface(CBitmap& other);

    // Timers: WM_TIMER with nIDEvent every elapse milliseconds. No callbacks.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT elapse, void* timerProc);
    BOOL KillTimer(UINT_PTR nIDEvent);

    virtual CMenu* GetMenu() const { return nullptr; }

    // The widget this window is shown through. It is a Qt widget only to the framework's own
    // files and to tests, which include platform/framework/FrameworkTesting.h; to the program it
    // is an opaque pointer.
    WndWidget* GetWidget() const { return m_widget; }
    // Renders the surface (WM_PAINT) when invalid; called by the widget's paint event.
    void RenderIfInvalid();
    // Marks this window and its descendants for a new WM_PAINT (the window was uncovered).
    void InvalidateTree();

    HWND m_hWnd = nullptr;

protected:
    // Makes the widget of this window; windows without a surface make a plain container.
    virtual WndWidget* CreateWidget(WndWidget* parentWidget);
    virtual bool HasSurface() const { return true; }
    virtual void OnChildCreated(CWnd*) {}

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    void EnsureSurfaceSize();
    void RenderSurface();
    void DestroyWidget();

    friend struct WndEvents;

    WndWidget* m_widget = nullptr;
    CWnd* m_parent = nullptr;
    std::vector<CWnd*> m_children;
    UINT m_id = 0;
    DWORD m_style = 0;
    bool m_needsPaint = true;
    bool m_rendering = false;
    CBitmap m_surface;
    std::vector<std::unique_ptr<CDC>> m_dcs;
    std::map<int, UINT_PTR> m_timersByQtId;
};

// A context on a window's surface; what each operation changed is presented at once.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};

// The context of WM_PAINT: draws into the surface, presented when painting ends.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};
