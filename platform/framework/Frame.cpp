#include "platform/framework/Frame.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/framework/App.h"
#include "platform/framework/ControlBars.h"
#include "platform/framework/Document.h"
#include "platform/framework/IconImage.h"
#include "platform/framework/MenuWidgets.h"
#include "platform/framework/Strings.h"
#include "platform/framework/View.h"
#include "platform/framework/WndWidget.h"
#include "platform/resources/ResourceTable.h"

namespace {

// The update object of one menu item.
class MenuCmdUI : public CCmdUI {
public:
    explicit MenuCmdUI(QAction* action) : m_action(action)
    {
        m_nID = MenuWidgets::CommandOf(action);
    }
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on != FALSE);
    }
    void SetCheck(int check) override { MenuWidgets::Check(m_action, check != 0); }
    void SetText(const char* text) override { m_action->setText(QString::fromUtf8(text)); }

private:
    QAction* m_action;
};

// The frame's widget: a window that is always maximised and cannot be resized.
class FrameWidget : public WndWidget {
public:
    FrameWidget(CWnd* owner, bool alwaysMaximised)
        : WndWidget(owner, nullptr, false), m_alwaysMaximised(alwaysMaximised)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        WndWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange)
            return;
        // Restoring such a window returns it to its maximised size.
        if (m_alwaysMaximised && !m_sizeFixed && isVisible() &&
            !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            setWindowState(windowState() | Qt::WindowMaximized);
        FillWorkArea();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        WndWidget::resizeEvent(event);
        FillWorkArea();
    }

    void moveEvent(QMoveEvent* event) override
    {
        WndWidget::moveEvent(event);
        FillWorkArea();
    }

private:
    // The window flags ask for no maximise button, but a window manager may still offer to
    // maximise, restore and resize any window whose size may change; a window of one fixed size
    // it can do neither with (its maximise button goes, or does nothing, as the window manager
    // draws it). So once the window manager has framed the window and maximised it, its size is
    // fixed. Such a window no longer counts as maximised to the window manager, which may restore
    // it and give its frame a border, so from then on the window keeps itself, frame included,
    // on the whole work area.
    void FillWorkArea()
    {
        if (!m_alwaysMaximised || !isVisible() ||
            (windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)))
            return;
        const QScreen* where = screen();
        if (!where)
            return;
        const QRect area = where->availableGeometry();
        const QSize frameExtra = frameGeometry().size() - size();
        if (!m_sizeFixed) {
            const bool framed = !frameExtra.isNull();
            if (!framed || !(windowState() & Qt::WindowMaximized) || frameGeometry() != area)
                return;
            m_sizeFixed = true;
        }
        const QSize client = area.size() - frameExtra;
        if (minimumSize() != client || maximumSize() != client)
            setFixedSize(client);
        if (frameGeometry().topLeft() != area.topLeft())
            move(area.topLeft());
    }

    bool m_alwaysMaximised;
    bool m_sizeFixed = false;
};

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

WndWidget* CFrameWnd::CreateWidget(WndWidget*)
{
    const bool fixed = (GetStyle() & WS_MAXIMIZE) && !(GetStyle() & WS_THICKFRAME);
    WndWidget* widget = new FrameWidget(this, fixed);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (GetStyle() & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (GetStyle() & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (GetStyle() & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    widget->setWindowFlags(flags);
    return widget;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    (void)cs;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_resourceId = resourceId;
    const std::string title = StringField(LoadStringResource(resourceId), 0);
    CREATESTRUCT cs;
    cs.style = style;
    cs.lpszName = title.c_str();
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.lpCreateParams = context;
    if (!PreCreateWindow(cs))
        return FALSE;
    m_addToTitle = (cs.style & FWS_ADDTOTITLE) != 0;

    int width = cs.cx;
    int height = cs.cy;
    if (cs.style & WS_MAXIMIZE) {
        // Created at its maximised size, so that the view's initial update sees the client area
        // it will have.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            width = screen->availableGeometry().width();
            height = screen->availableGeometry().height();
        }
    }
    m_menu = std::make_unique<CMenu>();
    if (!m_menu->LoadMenu(resourceId))
        m_menu.reset();
    if (!CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style & ~WS_VISIBLE, cs.x, cs.y,
                  width, height, cs.hwndParent, nullptr, cs.lpCreateParams))
        return FALSE;  // the window is gone and PostNcDestroy deleted this frame
    if (const ResourceBlob* icon = FindIconBlob(static_cast<std::uint16_t>(resourceId))) {
        const QImage image = IconImageOfBitmapFile(icon->data, icon->size);
        if (!image.isNull())
            GetWidget()->setWindowIcon(QIcon(QPixmap::fromImage(image)));
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    AttachMenu();
    auto* context =
        lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (context && context->m_pNewViewClass) {
        if (!CreateView(context))
            return -1;
    }
    return 0;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    auto* view = dynamic_cast<CView*>(context->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id,
                      context)) {
        // A view that failed to create deleted itself.
        return nullptr;
    }
    if (!m_activeView)
        SetActiveView(view);
    return view;
}

void CFrameWnd::AttachMenu()
{
    if (!m_menu)
        return;
    auto* bar = qobject_cast<QMenuBar*>(m_menu->GetWidget());
    if (!bar)
        return;
    if (auto* layout = qobject_cast<QVBoxLayout*>(GetWidget()->layout()))
        layout->setMenuBar(bar);
    m_menu->SetCommandSink([this](UINT id) { SendMessage(WM_COMMAND, id); });
    for (QMenu* popup : bar->findChildren<QMenu*>()) {
        QObject::connect(popup, &QMenu::aboutToShow, popup,
                         [this, popup] { OnInitMenuPopup(MenuWidgets::MenuOf(popup)); });
        QObject::connect(popup, &QMenu::hovered, popup, [this](QAction* action) {
            ShowPrompt(action->isSeparator() || action->menu() ? 0
                                                               : MenuWidgets::CommandOf(action));
            if (action->menu())
                SetMessageText("");
        });
        QObject::connect(popup, &QMenu::aboutToHide, popup, [this] { ShowPrompt(0); });
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup)
{
    if (!popup)
        return;
    for (QAction* action : popup->GetWidget()->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        MenuCmdUI update(action);
        update.DoUpdate(this);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probeOnly)
{
    if (m_activeView && m_activeView->OnCmdMsg(nID, nCode, pCmdUI, probeOnly))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, probeOnly))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pCmdUI, probeOnly);
}

void CFrameWnd::SetActiveView(CView* view)
{
    m_activeView = view;
    if (view && view->GetWidget())
        GetWidget()->setFocusProxy(view->GetWidget());
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    (void)document;
    if (!m_activeView) {
        for (CWnd* child : Children()) {
            if (auto* view = dynamic_cast<CView*>(child)) {
                SetActiveView(view);
                break;
            }
        }
    }
    if (GetWidget() && GetWidget()->layout())
        GetWidget()->layout()->activate();
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (makeVisible) {
        CWinApp* app = AfxGetApp();
        ShowWindow(app && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOW);
        UpdateControlBars();
    }
}

void CFrameWnd::OnChildCreated(CWnd*) { RecalcLayout(); }

void CFrameWnd::RecalcLayout()
{
    auto* layout = qobject_cast<QVBoxLayout*>(GetWidget() ? GetWidget()->layout() : nullptr);
    if (!layout)
        return;
    while (layout->count() > 0)
        delete layout->takeAt(0);
    // Top bars, then the view, then bottom bars, whatever order they were made in.
    for (CWnd* child : Children()) {
        auto* bar = dynamic_cast<CControlBar*>(child);
        if (bar && (bar->GetBarStyle() & CBRS_ALIGN_TOP))
            layout->addWidget(child->GetWidget());
    }
    for (CWnd* child : Children()) {
        if (!dynamic_cast<CControlBar*>(child))
            layout->addWidget(child->GetWidget(), 1);
    }
    for (CWnd* child : Children()) {
        auto* bar = dynamic_cast<CControlBar*>(child);
        if (bar && !(bar->GetBarStyle() & CBRS_ALIGN_TOP))
            layout->addWidget(child->GetWidget());
    }
    layout->activate();
}

CWnd* CFrameWnd::FindChild(UINT id) const
{
    for (CWnd* child : Children()) {
        if (child->GetDlgCtrlID() == id)
            return child;
    }
    return nullptr;
}

void CFrameWnd::SetMessageText(const char* text)
{
    if (auto* status = dynamic_cast<CStatusBar*>(FindChild(AFX_IDW_STATUS_BAR)))
        status->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT stringId)
{
    SetMessageText(LoadStringResource(stringId).c_str());
}

std::string CFrameWnd::GetMessageText() const
{
    auto* status = dynamic_cast<CStatusBar*>(FindChild(AFX_IDW_STATUS_BAR));
    return status ? status->GetPaneText(0) : std::string();
}

void CFrameWnd::ShowPrompt(UINT commandId)
{
    if (commandId == 0)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else
        SetMessageText(CommandPrompt(commandId).c_str());
}

void CFrameWnd::UpdateControlBars()
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CFrameWnd::UpdateWindow()
{
    // The bars show their new state now, repainting only what changed; the view repaints itself
    // when it was invalidated.
    for (CWnd* child : Children()) {
        if (auto* bar = dynamic_cast<CControlBar*>(child))
            bar->PresentChanges();
        else
            child->UpdateWindow();
    }
}

void CFrameWnd::OnClose()
{
    // The document is never modified, so closing never asks to save.
    CWinApp* app = AfxGetApp();
    const bool mainWindow = app && app->m_pMainWnd == this;
    DestroyWindow();
    if (mainWindow)
        QApplication::quit();
}

void CFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    m_activeView = nullptr;
}

void CFrameWnd::PostNcDestroy()
{
    // A frame's window and object go together.
    delete this;
}
