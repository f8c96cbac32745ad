#include "platform/framework/MessagePump.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/framework/App.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MidiInput.h"
#include "platform/framework/View.h"
#include "platform/framework/WndWidget.h"

namespace {

int g_depth = 0;
bool g_handlingInput = false;
// Whether any event was delivered since the last idle pass. Only an event can change what the
// bars show, so a loop that wakes with nothing delivered (or not at all) leaves them alone.
bool g_deliveredSinceIdle = true;

struct InputGuard {
    explicit InputGuard(bool input) : m_previous(g_handlingInput) { g_handlingInput = input; }
    ~InputGuard() { g_handlingInput = m_previous; }
    bool m_previous;
};

bool IsPress(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonDblClick || MidiInput::IsMidiEvent(event);
}

struct DepthGuard {
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};

bool IsHookedEvent(const QEvent* event)
{
    if (MidiInput::IsMidiEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Timer:
    case QEvent::UpdateRequest: return true;
    default: return false;
    }
}

QWidget* WidgetOfWindow(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

bool IsFunctionKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

// The view that should take a function key sent to widget, or nullptr to leave it where it is.
QWidget* FunctionKeyTarget(QWidget* widget)
{
    auto* frame = dynamic_cast<CFrameWnd*>(WndEvents::WindowAround(widget->window()));
    if (!frame || !frame->GetActiveView())
        return nullptr;
    QWidget* view = frame->GetActiveView()->GetWidget();
    return (view && view != widget) ? view : nullptr;
}

// Offers the event to the hooks; TRUE when they consumed it.
bool RunHooks(QWidget* widget, QEvent* event)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return false;
    MSG msg;
    if (CWnd* wnd = widget ? WndEvents::WindowAround(widget) : nullptr) {
        if (!WndEvents::Translate(*wnd, widget, event, msg))
            return false;
    } else if (event->type() == QEvent::Timer) {
        msg.message = WM_TIMER;
    } else {
        return false;
    }
    return app->PreTranslateMessage(&msg) != FALSE;
}

}  // namespace

namespace MessagePump {

int Depth() { return g_depth; }

bool IsHandlingInput() { return g_handlingInput; }

bool Deliver(QObject* receiver, QEvent* event, const Delivery& deliver)
{
    g_deliveredSinceIdle = true;
    if (!receiver->isWidgetType() && receiver->isWindowType()) {
        // A window only forwards to its widgets, which get their own delivery; its exposure and
        // its paint request are the top-level window's.
        auto* window = static_cast<QWindow*>(receiver);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            if (CWnd* wnd = WndEvents::WindowOf(WidgetOfWindow(window)))
                wnd->InvalidateTree();
        }
        if (event->type() != QEvent::UpdateRequest || g_depth > 0 ||
            QApplication::activeModalWidget())
            return deliver(receiver, event);
        DepthGuard guard;
        if (RunHooks(WidgetOfWindow(window), event))
            return true;
        return deliver(receiver, event);
    }
    // A modal dialog's own loop (a message box) dispatches without the program's hooks, like any
    // event that arrives while another is being handled.
    if (g_depth > 0 || !IsHookedEvent(event) || QApplication::activeModalWidget()) {
        DepthGuard guard;
        return deliver(receiver, event);
    }
    // A MIDI message is posted to the application; it is meant for the view, like a note key.
    if (MidiInput::IsMidiEvent(event)) {
        receiver = MidiInput::TargetWidget();
        if (!receiver)
            return true;
    }
    QWidget* widget = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    if (widget && IsFunctionKey(event)) {
        if (QWidget* view = FunctionKeyTarget(widget)) {
            receiver = view;
            widget = view;
        }
    }
    DepthGuard guard;
    InputGuard input(IsPress(event));
    if (RunHooks(widget, event))
        return true;
    return deliver(receiver, event);
}

void InstallIdleHandler()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        static bool busy = false;
        if (busy || g_depth > 0 || !g_deliveredSinceIdle)
            return;
        busy = true;
        if (CWinApp* app = AfxGetApp())
            app->OnIdle(0);
        // What the pass itself sent (the bars' own state changes) is no news for the next one.
        g_deliveredSinceIdle = false;
        busy = false;
    });
}

}  // namespace MessagePump
