#pragma once
// Framework-internal: the Qt widget behind every CWnd. It hands key, mouse-button, timer and close
// events to its window as messages, and for a window with a surface its paint event presents the
// asked-for part of the surface (composing it first only when the window was invalidated or
// uncovered).
#include <QWidget>

#include "platform/framework/Messages.h"

class CWnd;

// How Qt events reach the windows: the window of a widget, the message an event stands for,
// and its delivery to the window's message map.
struct WndEvents {
    // The window this widget shows, or nullptr.
    static CWnd* WindowOf(const QWidget* widget);
    // The window of widget or of its nearest ancestor that has one.
    static CWnd* WindowAround(const QWidget* widget);
    // The message an event for wnd stands for; FALSE when it stands for none.
    static BOOL Translate(const CWnd& wnd, QWidget* receiver, QEvent* event, MSG& msg);
    // Delivers a translated event to wnd's message map; true when a handler took it.
    static bool Deliver(CWnd& wnd, QWidget* receiver, QEvent* event);
};

class WndWidget : public QWidget {
public:
    WndWidget(CWnd* owner, QWidget* parent, bool paintsSurface);
    ~WndWidget() override;

    // The window this widget shows; nullptr once the window let go of it.
    CWnd* m_owner;
    // While above zero the widget is inside one of its own event handlers and must not be deleted.
    int m_dispatching = 0;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_paintsSurface;
};
