/*
 * Runs the framework's windows on top of Qt widgets: a CWnd holds one widget, and Qt events come
 * back to it as window messages. An event goes through WndEvents::Deliver, which has Translate
 * turn it into a message and hands that to OnWndMsg, where the message map or OnCommand finds the
 * handler. Windows with a surface draw into a bitmap: Invalidate sets m_needsPaint, RenderSurface
 * sends WM_PAINT to redraw the bitmap, and a widget repaint puts it on the screen. DestroyWindow
 * ends with PostNcDestroy, after which the object may be gone.
 */
#include "platform/framework/Wnd.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimerEvent>

#include "platform/framework/Frame.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"
#include "platform/framework/WndWidget.h"

namespace {

// A key without a counterpart here gives 0, and Translate still sends its key message, with wParam
// 0.
UINT VirtualKeyOf(int key)
{
    // Both ranges run without gaps, so the distance from F1 carries over: Key_F10 is 9 past Key_F1
    // and becomes VK_F1 + 9, which is VK_F10.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    // Qt numbers these keys by their upper-case ASCII codes, which are the virtual key codes too:
    // Key_A is 0x41 either way.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

UINT MouseKeyState(const QMouseEvent* event)
{
    UINT state = 0;
    if (event->buttons() & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        state |= MK_RBUTTON;
    if (event->buttons() & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

}  // namespace

// WM_CLOSE is the one message the base class maps. OnCreate, OnDestroy and OnPaint below answer
// their messages only where a derived class's map names them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // A window object going away with its window still there takes the window with it, without
    // the PostNcDestroy that would delete the object a second time.
    for (CWnd* child : std::vector<CWnd*>(m_children))
        child->m_parent = nullptr;
    m_children.clear();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // After a DestroyWindow the widget is already gone, and this finds nothing left to delete.
    DestroyWidget();
}

// Null for a plain Qt widget, and also for a WndWidget whose window has let go of it:
// DestroyWidget clears m_owner while the widget may live on for a while.
CWnd* WndEvents::WindowOf(const QWidget* widget)
{
    const auto* own = dynamic_cast<const WndWidget*>(widget);
    return own ? own->m_owner : nullptr;
}

CWnd* WndEvents::WindowAround(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (CWnd* wnd = WindowOf(widget))
            return wnd;
    }
    return nullptr;
}

WndWidget* CWnd::CreateWidget(WndWidget* parentWidget)
{
    return new WndWidget(this, parentWidget, HasSurface());
}

// An override may change the structure: Create reads every value back from it afterwards.
// Returning FALSE stops the creation before there is a widget, so no WM_DESTROY or PostNcDestroy
// follows.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, CCreateContext* context)
{
    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (!PreCreateWindow(cs))
        return FALSE;
    // The child's id travels in the menu parameter, and CreateEx casts it back.
    return CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                    cs.hwndParent, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)),
                    cs.lpCreateParams);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, void* menu, void* param)
{
    if (m_widget)
        return FALSE;
    CWnd* parentWnd = FromHandle(parent);
    // WS_CHILD alone is not enough: without a parent that has a widget the window becomes a
    // top-level one, with id 0.
    const bool child = (style & WS_CHILD) && parentWnd && parentWnd->m_widget;
    m_style = style;
    m_id = child ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menu)) : 0;
    m_widget = CreateWidget(child ? parentWnd->m_widget : nullptr);
    // An owned pop-up is tied to its owner only through the Qt widgets. It gets no m_parent and is
    // not in the owner's m_children, which is why DestroyWindow looks for it among the widget's
    // children.
    if (!child && parentWnd && parentWnd->m_widget) {
        // An owned pop-up stays above its owner (see WndWidget for an owner shown after it).
        m_widget->setParent(parentWnd->m_widget, Qt::Tool | Qt::FramelessWindowHint);
    } else if (!child && (style & WS_POPUP)) {
        m_widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    }
    m_hWnd = reinterpret_cast<HWND>(this);
    // Linked before WM_CREATE, so that a handler can already reach the parent; when creation
    // fails, DestroyWindow undoes the link.
    if (child) {
        m_parent = parentWnd;
        parentWnd->m_children.push_back(this);
    }
    if (windowName)
        m_widget->setWindowTitle(QString::fromUtf8(windowName));
    // The defaults apply to the widget only; WM_CREATE below still carries the values as passed,
    // CW_USEDEFAULT included.
    const int w = width == CW_USEDEFAULT ? 640 : std::max(width, 0);
    const int h = height == CW_USEDEFAULT ? 480 : std::max(height, 0);
    m_widget->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y, w, h);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // A window without a WM_CREATE handler gets 0 here and goes on. On -1, DestroyWindow runs
    // PostNcDestroy, which may delete this object, so nothing may touch a member between that call
    // and the return.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (m_parent)
        m_parent->OnChildCreated(this);
    if (style & WS_VISIBLE)
        m_widget->show();
    return TRUE;
}

// Lets go of the widget, its timers and the device contexts GetDC handed out, without sending a
// message. It may be called again: with no widget left it stops early.
void CWnd::DestroyWidget()
{
    for (auto& [qtId, id] : m_timersByQtId) {
        (void)id;
        if (m_widget)
            m_widget->killTimer(qtId);
    }
    m_timersByQtId.clear();
    m_dcs.clear();
    if (!m_widget)
        return;
    auto* own = dynamic_cast<WndWidget*>(m_widget);
    QWidget* widget = m_widget;
    // Cleared before the widget is hidden or deleted, so that whatever those steps set off finds a
    // window that no longer has a widget.
    m_widget = nullptr;
    m_hWnd = nullptr;
    if (own) {
        own->m_owner = nullptr;
        if (own->m_dispatching > 0) {
            // Still inside its own event handler: it deletes itself when that returns.
            own->hide();
            own->setParent(nullptr);
            return;
        }
    }
    if (widget->isWindow() && MessagePump::Depth() > 0) {
        // A hook may close a window before the event it looked at reaches that window (a press on
        // a pop-up that closes the pop-up): Qt is still delivering to the window, so it
        // disappears now and is deleted once the loop is back.
        widget->hide();
        widget->deleteLater();
        return;
    }
    delete widget;
}

// Pop-ups and children are destroyed before this window's WM_DESTROY is sent, so its handler no
// longer finds them, though its own widget still exists. FALSE means there was no window to
// destroy.
BOOL CWnd::DestroyWindow()
{
    if (!m_widget)
        return FALSE;
    // Owned pop-up windows go first, as they would under their owner's widget otherwise.
    std::vector<CWnd*> owned;
    // Collected first and destroyed afterwards, because destroying a pop-up changes the list of
    // children being walked.
    for (QObject* object : m_widget->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (CWnd* wnd = widget && widget->isWindow() ? WndEvents::WindowOf(widget) : nullptr)
            owned.push_back(wnd);
    }
    for (CWnd* wnd : owned)
        wnd->DestroyWindow();
    // Walks a copy: each child takes itself out of m_children as it goes.
    for (CWnd* child : std::vector<CWnd*>(m_children))
        child->DestroyWindow();
    SendMessage(WM_DESTROY);
    DestroyWidget();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
    // Must stay last: an override may delete the object, so no member can be used after it.
    PostNcDestroy();
    return TRUE;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Calls the handler directly and returns when it is done; nothing is queued. The result is 0 when
// no handler takes the message.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    OnWndMsg(message, wParam, lParam, &result);
    return result;
}

// For a mapped message TRUE says that an entry was found, whatever the handler answered; the
// handler's own answer goes to pResult, which may be null. For WM_COMMAND both are what OnCommand
// returned.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        const BOOL taken = OnCommand(wParam, lParam);
        if (pResult)
            *pResult = taken;
        return taken;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (!entry)
        return FALSE;
    MessageCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    entry->pfn(this, call);
    if (pResult)
        *pResult = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr);
}

// Each child gets the message before its own descendants do. The list is copied, so a child that a
// handler adds during the walk is not visited at that level.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                    BOOL onlyPermanent)
{
    for (CWnd* child : std::vector<CWnd*>(m_children)) {
        child->SendMessage(message, wParam, lParam);
        if (deep)
            child->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
    }
}

// The search starts at the parent, so a frame does not find itself, and an owned pop-up, having no
// m_parent, gets null.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* wnd = m_parent; wnd; wnd = wnd->m_parent) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    }
    return nullptr;
}

BOOL CWnd::IsWindowVisible() const { return m_widget && m_widget->isVisible(); }

void CWnd::GetClientRect(RECT* rect) const
{
    *rect = RECT{};
    if (m_widget) {
        rect->right = m_widget->width();
        rect->bottom = m_widget->height();
    }
}

void CWnd::GetWindowRect(RECT* rect) const
{
    *rect = RECT{};
    if (!m_widget)
        return;
    // QRect::right() is left + width - 1, while a RECT's right edge lies just outside, so the
    // edges are computed from the size: left 100 and width 50 give 150, not 149. A top-level
    // window's rectangle includes its frame.
    const QRect frame = m_widget->isWindow()
                            ? m_widget->frameGeometry()
                            : QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
    *rect =
        RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_widget)
        return;
    m_widget->setGeometry(x, y, width, height);
    if (repaint)
        Invalidate(FALSE);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_widget)
        return;
    // An alternate owner without a widget leads to the screen, not to the window's own parent.
    QWidget* owner = alternateOwner ? alternateOwner->m_widget : m_widget->parentWidget();
    QRect area;
    if (owner && owner->isVisible() && !owner->isMinimized())
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    // Half of the spare room goes on each side: an area at x 100, 800 wide, puts a window 300 wide
    // at 100 + 500 / 2 = 350.
    m_widget->move(area.x() + (area.width() - m_widget->width()) / 2,
                   area.y() + (area.height() - m_widget->height()) / 2);
}

// The result tells whether the window was visible before the call, not whether the call worked.
// Commands not listed here simply show the window.
BOOL CWnd::ShowWindow(int showCommand)
{
    if (!m_widget)
        return FALSE;
    const bool wasVisible = m_widget->isVisible();
    switch (showCommand) {
    case SW_HIDE: m_widget->hide(); break;
    case SW_SHOWMINIMIZED: m_widget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_widget->showMaximized(); break;
    default: m_widget->show(); break;
    }
    return wasVisible;
}

void CWnd::SetWindowText(const char* text)
{
    if (m_widget)
        m_widget->setWindowTitle(QString::fromUtf8(text ? text : ""));
}

std::string CWnd::GetWindowText() const
{
    return m_widget ? m_widget->windowTitle().toStdString() : std::string();
}

CWnd* CWnd::SetFocus()
{
    // Asked before the focus moves. The focus may be in a plain Qt widget inside a window, so the
    // window around it is the answer.
    CWnd* previous = WndEvents::WindowAround(QApplication::focusWidget());
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

// Only marks the surface as out of date and asks Qt for a later paint, so several calls in a row
// can end in one redraw.
void CWnd::Invalidate(BOOL)
{
    m_needsPaint = true;
    if (m_widget)
        m_widget->update();
}

// Follows m_children, so owned pop-ups are not marked.
void CWnd::InvalidateTree()
{
    Invalidate(FALSE);
    for (CWnd* child : m_children)
        child->InvalidateTree();
}

// Redraws at once, but only if something was invalidated. A hidden window still gets its surface
// redrawn; just the step to the screen is left out.
void CWnd::UpdateWindow()
{
    if (!m_widget || !m_needsPaint)
        return;
    RenderSurface();
    if (m_widget->isVisible())
        m_widget->repaint();
}

BOOL CWnd::RedrawWindow()
{
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void CWnd::RenderIfInvalid()
{
    if (m_needsPaint)
        RenderSurface();
}

// Keeps the bitmap as large as the widget, and at least one pixel each way: a widget 0 by 30 gets
// 1 by 30. A new bitmap has lost the old picture, hence the mark for a repaint.
void CWnd::EnsureSurfaceSize()
{
    if (!m_widget || !HasSurface())
        return;
    const int width = std::max(m_widget->width(), 1);
    const int height = std::max(m_widget->height(), 1);
    BITMAP info;
    if (m_surface.GetSafeHandle() && m_surface.GetBitmap(&info) && info.bmWidth == width &&
        info.bmHeight == height)
        return;
    m_surface.DeleteObject();
    m_surface.CreateCompatibleBitmap(nullptr, width, height);
    m_needsPaint = true;
}

// m_rendering stops a WM_PAINT handler that calls UpdateWindow from starting a second paint inside
// the first.
void CWnd::RenderSurface()
{
    if (!m_widget || !HasSurface() || m_rendering)
        return;
    EnsureSurfaceSize();
    // Cleared after the size check, which may set it, and before WM_PAINT, so that an Invalidate
    // made by the handler still counts for the next round.
    m_needsPaint = false;
    m_rendering = true;
    SendMessage(WM_PAINT);
    m_rendering = false;
}

// The handle holds only until the bitmap is replaced, by a change of size or by TradeSurface.
HBITMAP CWnd::GetSurface()
{
    EnsureSurfaceSize();
    return m_surface;
}

void CWnd::PresentSurface(const RECT& changed)
{
    // A RECT leaves out its right and bottom edges, a QRect made of two points includes them: left
    // 10 and right 20 become 10 to 19. An empty rectangle turns invalid this way and is skipped
    // below.
    const QRect area(QPoint(changed.left, changed.top),
                     QPoint(changed.right - 1, changed.bottom - 1));
    if (m_widget && !m_rendering && m_widget->isVisible() && area.isValid())
        m_widget->repaint(area);
}

// Exchanges the window's bitmap with another of the same size and depth, without copying pixels;
// afterwards the other one holds the former picture. It does not repaint, so the caller has to
// show the result.
BOOL CWnd::TradeSurface(CBitmap& other)
{
    // A device context from GetDC is attached to the present bitmap, so there is no trade until
    // each has been released, nor in the middle of a paint.
    if (!m_widget || !HasSurface() || m_rendering || !m_dcs.empty())
        return FALSE;
    EnsureSurfaceSize();
    BITMAP shown{};
    BITMAP offered{};
    if (!m_surface.GetSafeHandle() || !other.GetSafeHandle() || !m_surface.GetBitmap(&shown) ||
        !other.GetBitmap(&offered) || shown.bmWidth != offered.bmWidth ||
        shown.bmHeight != offered.bmHeight || shown.bmBitsPixel != offered.bmBitsPixel)
        return FALSE;
    HGDIOBJ previous = m_surface.Detach();
    m_surface.Attach(other.Detach());
    other.Attach(previous);
    return TRUE;
}

// The window owns the context: the pointer is good until ReleaseDC or until the widget goes. Null
// when there is no widget or the window has no surface.
CDC* CWnd::GetDC()
{
    if (!m_widget || !HasSurface())
        return nullptr;
    EnsureSurfaceSize();
    auto dc = std::make_unique<CDC>();
    dc->AttachSurface(m_surface, [this](const RECT& changed) { PresentSurface(changed); });
    m_dcs.push_back(std::move(dc));
    return m_dcs.back().get();
}

int CWnd::ReleaseDC(CDC* pDC)
{
    const auto found =
        std::find_if(m_dcs.begin(), m_dcs.end(),
                     [pDC](const std::unique_ptr<CDC>& dc) { return dc.get() == pDC; });
    if (found == m_dcs.end())
        return 0;
    m_dcs.erase(found);
    return 1;
}

// Setting a timer whose id is in use replaces it: SetTimer(5, 100) called twice leaves one timer,
// under a new Qt id that maps to 5. The callback argument is ignored; ticks arrive as WM_TIMER.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT elapse, void*)
{
    if (!m_widget)
        return 0;
    KillTimer(nIDEvent);
    const int qtId = m_widget->startTimer(static_cast<int>(elapse), Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    m_timersByQtId[qtId] = nIDEvent;
    return nIDEvent;
}

// The map is keyed by Qt's id, so the program's id has to be searched for; SetTimer sees to it
// that there is one match at most.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    for (auto it = m_timersByQtId.begin(); it != m_timersByQtId.end(); ++it) {
        if (it->second == nIDEvent) {
            if (m_widget)
                m_widget->killTimer(it->first);
            m_timersByQtId.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// Describes a Qt event as a message without running a handler; FALSE when no message matches it.
BOOL WndEvents::Translate(const CWnd& wnd, QWidget* receiver, QEvent* event, MSG& msg)
{
    msg = MSG{};
    msg.hwnd = wnd.m_hWnd;
    if (MidiInput::IsMidiEvent(event)) {
        msg.message = WM_MIDIINPUT;
        msg.wParam = MidiInput::PackedBytes(event);
        msg.lParam = MidiInput::ByteCount(event);
        return TRUE;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const UINT vk = VirtualKeyOf(key->key());
        // F10 and Alt combinations are system keys; they never open the menu bar.
        const bool system = vk == VK_F10 || (key->modifiers() & Qt::AltModifier);
        msg.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = vk;
        // The low word is the repeat count, 1; the flags go into the high word, where 0x2000
        // becomes bit 29, set while Alt is held.
        LPARAM flags = 1;
        if (key->isAutoRepeat())
            flags |= static_cast<LPARAM>(KF_REPEAT) << 16;
        if (key->modifiers() & Qt::AltModifier)
            flags |= static_cast<LPARAM>(0x2000) << 16;
        msg.lParam = flags;
        return TRUE;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The menu bar is a Qt widget inside the window, but its presses are reported as outside
        // the client area.
        const bool nonClient = qobject_cast<QMenuBar*>(receiver) != nullptr;
        const bool twice = event->type() == QEvent::MouseButtonDblClick;
        switch (mouse->button()) {
        case Qt::LeftButton:
            msg.message = nonClient ? (twice ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN)
                                    : (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
            break;
        case Qt::RightButton:
            msg.message = nonClient ? (twice ? WM_NCRBUTTONDBLCLK : WM_NCRBUTTONDOWN)
                                    : (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
            break;
        case Qt::MiddleButton:
            msg.message = nonClient ? (twice ? WM_NCMBUTTONDBLCLK : WM_NCMBUTTONDOWN)
                                    : (twice ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN);
            break;
        default: return FALSE;
        }
        // Qt gives the position within the receiver. For a receiver at (0, 30) in the window, a
        // press at (5, 4) becomes (5, 34). mapTo needs the window's widget to be an ancestor of
        // the receiver.
        QPoint at = mouse->position().toPoint();
        if (wnd.m_widget && receiver != wnd.m_widget)
            at = receiver->mapTo(wnd.m_widget, at);
        msg.wParam = MouseKeyState(mouse);
        msg.lParam = MAKELPARAM(at.x(), at.y());
        msg.pt = POINT{at.x(), at.y()};
        return TRUE;
    }
    case QEvent::Timer: {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        msg.message = WM_TIMER;
        // The program's own id when this window set the timer, else Qt's number. Deliver turns
        // unknown timers away beforehand.
        const auto found = wnd.m_timersByQtId.find(qtId);
        msg.wParam = (receiver == wnd.m_widget && found != wnd.m_timersByQtId.end())
                         ? found->second
                         : static_cast<WPARAM>(qtId);
        return TRUE;
    }
    // Not reached from Deliver, which returns false for both before it translates.
    case QEvent::UpdateRequest:
    case QEvent::Paint: msg.message = WM_PAINT; return TRUE;
    default: return FALSE;
    }
}

// True when the window had a handler, which has then already run; false leaves the event to the
// caller.
bool WndEvents::Deliver(CWnd& wnd, QWidget* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: break;
    case QEvent::Timer: {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        // A timer that SetTimer did not start is not this window's to answer.
        if (!wnd.m_timersByQtId.count(qtId))
            return false;
        break;
    }
    // These only mark the surface as out of date; returning false lets the widget handle them as
    // well.
    case QEvent::Show:
    case QEvent::Resize:
        if (wnd.HasSurface())
            wnd.m_needsPaint = true;
        return false;
    default:
        // A MIDI message's event type is registered at run time: no case can name it.
        if (!MidiInput::IsMidiEvent(event))
            return false;
        break;
    }
    MSG msg;
    if (!Translate(wnd, receiver, event, msg))
        return false;
    // The handler may have destroyed the window, so only the event is touched from here on.
    const bool handled = wnd.OnWndMsg(msg.message, msg.wParam, msg.lParam, nullptr);
    if (handled)
        event->accept();
    return handled;
}

// 0 lets CreateEx go on; an override returns -1 to call the creation off.
int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnPaint() { CPaintDC dc(this); }
// An override that does not call this keeps the window open.
void CWnd::OnClose() { DestroyWindow(); }

// Each change drawn is shown at once. The callback keeps a plain pointer, so the window must
// outlive the context.
CClientDC::CClientDC(CWnd* wnd)
{
    if (wnd && wnd->GetSurface())
        AttachSurface(wnd->GetSurface(),
                      [wnd](const RECT& changed) { wnd->PresentSurface(changed); });
}

// The callback is empty: what is drawn during WM_PAINT reaches the screen with the widget's next
// paint, not stroke by stroke.
CPaintDC::CPaintDC(CWnd* wnd)
{
    if (wnd && wnd->GetSurface())
        AttachSurface(wnd->GetSurface(), std::function<void(const RECT&)>());
}
