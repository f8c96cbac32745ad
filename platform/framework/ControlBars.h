#pragma once
// The frame's control bars. A control bar updates its items from the command routing when it
// receives WM_IDLEUPDATECMDUI (at idle, or at once through SendMessageToDescendants), and
// PresentChanges shows at once what those updates changed (the frame's UpdateWindow calls it).
//
// CToolBar: buttons made from a toolbar resource and the strip bitmap of the same id, each 7
// pixels wider and taller than its image, flat, fixed in place and taking no focus. A click sends
// the button's command to the frame. Hovering shows the command's prompt in the frame's status bar
// and its tooltip (the text after the prompt's newline), when it has one.
//
// CStatusBar: panes for its indicators; pane 0 is the message pane the frame writes prompts into.
#include <string>
#include <vector>

#include "platform/framework/Wnd.h"

class BarButton;
class CFrameWnd;

class CControlBar : public CWnd {
public:
    // Updates the bar's items through target's routing.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
    // Repaints now the items whose state the updates since the last call changed; the rest of
    // the bar looks as it did and is left to Qt's own repaints.
    virtual void PresentChanges() = 0;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DWORD GetBarStyle() const { return m_barStyle; }

protected:
    bool HasSurface() const override { return false; }
    DWORD m_barStyle = 0;
};

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;

    BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT& borders = RECT{},
                  UINT id = AFX_IDW_TOOLBAR);
    // Makes the buttons of toolbar resource id; the images come from bitmap id and the toolbar
    // works without them when that bitmap is missing.
    BOOL LoadToolBar(UINT resourceId);

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void PresentChanges() override;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    UINT GetItemID(int index) const;
    // The button of entry index (nullptr for a separator). It is a Qt tool button only to the
    // framework's own files and to tests, which include platform/framework/FrameworkTesting.h.
    BarButton* GetButton(int index) const;
    SIZE GetButtonSize() const { return m_buttonSize; }

private:
    void OnButtonClicked(UINT id);
    void OnButtonHovered(UINT id, bool entered);

    std::vector<UINT> m_items;
    std::vector<BarButton*> m_buttons;
    std::vector<BarButton*> m_changedButtons;  // enabled or checked anew, not yet repainted
    SIZE m_buttonSize{};
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    std::string GetPaneText(int index) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // Nothing waits: a pane repaints itself when its text is set.
    void PresentChanges() override {}

private:
    // A status bar is made by its own Create; the window's general one stays out of reach.
    using CWnd::Create;

    std::vector<UINT> m_indicators;
    std::vector<class QLabel*> m_panes;
};
