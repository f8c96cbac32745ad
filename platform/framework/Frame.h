#pragma once
// CFrameWnd, the program's top-level window: a menu bar from the frame's menu resource, control
// bars along the top and bottom, and the view in between. Commands from its menu and its bars go
// through OnCmdMsg: the active view (and its document) first, then the frame, then the
// application. Its menus run their update handlers whenever they open, by mouse or keyboard, and
// the status bar's message pane shows the prompt of the item under the pointer, "Ready" otherwise.
#include <memory>
#include <string>

#include "platform/framework/Menu.h"
#include "platform/framework/Wnd.h"

class CDocument;
class CView;
class CDocTemplate;
class CStatusBar;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from resource id (caption: the first field of its document strings; menu,
    // icon) and, through OnCreate, its view. FALSE when creation failed; the frame object has
    // then been deleted already (PostNcDestroy).
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly = false) override;
    void PostNcDestroy() override;
    void UpdateWindow() override;
    CMenu* GetMenu() const override { return m_menu.get(); }

    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    // The message pane of the status bar (child AFX_IDW_STATUS_BAR).
    void SetMessageText(const char* text);
    void SetMessageText(UINT stringId);
    std::string GetMessageText() const;
    // Prompt of a menu item or button under the pointer; 0 shows the idle text.
    void ShowPrompt(UINT commandId);

    // The toolbar and status bar update now (also what idle time does).
    void UpdateControlBars();

    // Framework-internal: runs the update handlers of the items of an opening pop-up.
    void OnInitMenuPopup(CMenu* popup);
    CWnd* FindChild(UINT id) const;

protected:
    WndWidget* CreateWidget(WndWidget* parentWidget) override;
    bool HasSurface() const override { return false; }
    void OnChildCreated(CWnd* child) override;
    void RecalcLayout();
    virtual CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void AttachMenu();

    std::unique_ptr<CMenu> m_menu;
    CView* m_activeView = nullptr;
    UINT m_resourceId = 0;
    bool m_addToTitle = false;
};
