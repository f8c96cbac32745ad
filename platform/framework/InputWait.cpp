#include "platform/framework/InputWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QInputEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include "platform/core/Runtime.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"

namespace {

bool IsInput(const QEvent* event)
{
    if (MidiInput::IsMidiEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

// Watches what the window system delivers during a wait: input is kept for later, in its
// order, and ends the wait; repaints go through; other timers' ticks are skipped, as they are
// while the thread sleeps.
class InputKeeper : public QObject {
public:
    InputKeeper(QEventLoop* loop, QTimer* deadline) : m_loop(loop), m_deadline(deadline) {}

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (IsInput(event)) {
            QCoreApplication::postEvent(receiver, event->clone());
            return Arrived();
        }
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken as an ordinary key, so that no command runs in the middle of the wait.
            event->accept();
            return true;
        case QEvent::Close:
            if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->isWindow()) {
                event->ignore();
                QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
                return Arrived();
            }
            return false;
        case QEvent::Timer: return receiver != m_deadline;
        default: return false;
        }
    }
    bool m_inputArrived = false;

private:
    bool Arrived()
    {
        m_inputArrived = true;
        if (m_loop)
            m_loop->quit();
        return true;
    }
    QEventLoop* m_loop;
    QTimer* m_deadline;
};

// Waits for the deadline, or for input; without a loop to wait in, only looks once.
bool InputArrivedWithin(int milliseconds)
{
    auto* application = QCoreApplication::instance();
    if (!application)
        return false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    InputKeeper keeper(milliseconds > 0 ? &loop : nullptr, &deadline);
    application->installEventFilter(&keeper);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!keeper.m_inputArrived && milliseconds > 0) {
        deadline.start(milliseconds);
        loop.exec();
    }
    application->removeEventFilter(&keeper);
    return keeper.m_inputArrived;
}

}  // namespace

void RepaintWaitingWindows() { InputArrivedWithin(0); }

bool WaitUntilOrInput(int deadlineMs)
{
    if (MessagePump::IsHandlingInput())
        return false;
    if (!IsRealTime()) {
        // A test's clock moves only by sleeping: look for input once, then take the whole pause.
        if (InputArrivedWithin(0))
            return false;
        SleepMs(deadlineMs - ClockMs());
        return true;
    }
    for (;;) {
        const int left = deadlineMs - ClockMs();
        if (InputArrivedWithin(left > 0 ? left : 0))
            return false;
        if (left <= 0)
            return true;
    }
}
