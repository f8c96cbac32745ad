#pragma once
// Framework-internal: a toolbar button, whose check state belongs to its update handler, never
// to a click, and which tells its bar when the pointer enters and leaves it.
#include <functional>
#include <utility>

#include <QEvent>
#include <QToolButton>

class BarButton : public QToolButton {
public:
    BarButton(QWidget* parent, std::function<void(bool)> onHover)
        : QToolButton(parent), m_onHover(std::move(onHover))
    {
    }

protected:
    void nextCheckState() override {}
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            m_onHover(true);
        else if (event->type() == QEvent::Leave)
            m_onHover(false);
        return QToolButton::event(event);
    }

private:
    std::function<void(bool)> m_onHover;
};
