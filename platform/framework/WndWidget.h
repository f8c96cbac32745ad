#pragma once
// Framework-internal: the Qt widget behind every CWnd. It hands key, mouse-button, timer and close
// events to its window as messages, and for a window with a surface its paint event presents the
// asked-for part of the surface (composing it first only when the window was invalidated or
// uncovered).
#include <QWidget>

class CWnd;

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
