// Waiting on the user-interface thread: a wait ends at its deadline, or as soon as the user gives
// input, which is then kept for the loop in its order; a close request is kept too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/framework/InputWait.h"
#include "platform/framework/MessagePump.h"
#include "tests/support/TestClock.h"

namespace {

// Counts the keys a widget receives, in order.
class KeyLog : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }

public:
    std::vector<int> keys;
};

void PostKey(QWidget* widget, int key)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

TEST(WaitUntilOrInput, InputEndsTheWaitAndReachesTheLoopOnceInItsOrder)
{
    KeyLog widget;
    PostKey(&widget, Qt::Key_A);
    PostKey(&widget, Qt::Key_B);
    EXPECT_FALSE(WaitUntilOrInput(ClockMs() + 60'000));
    EXPECT_TRUE(widget.keys.empty()) << "nothing is handled during the wait";
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B}));
}

TEST(WaitUntilOrInput, WithoutInputTheDeadlineIsKept)
{
    const int deadline = ClockMs() + 30;
    EXPECT_TRUE(WaitUntilOrInput(deadline));
    EXPECT_GE(ClockMs(), deadline);
    EXPECT_TRUE(WaitUntilOrInput(ClockMs() - 5)) << "a deadline already past";
}

TEST(WaitUntilOrInput, ACloseRequestEndsTheWaitAndClosesAfterwards)
{
    QWidget window;
    window.show();
    QCoreApplication::postEvent(&window, new QCloseEvent);
    EXPECT_FALSE(WaitUntilOrInput(ClockMs() + 60'000));
    EXPECT_TRUE(window.isVisible()) << "not closed in the middle of the wait";
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST(WaitUntilOrInput, OnATestClockThePauseIsOneSleepUnlessInputWaits)
{
    TestClock clock(1000);
    EXPECT_TRUE(WaitUntilOrInput(1500));
    EXPECT_EQ(clock.m_sleeps, std::vector<int>{500});
    KeyLog widget;
    PostKey(&widget, Qt::Key_Escape);
    EXPECT_FALSE(WaitUntilOrInput(2000));
    EXPECT_EQ(clock.m_sleeps, std::vector<int>{500}) << "no sleep once input waits";
    QCoreApplication::processEvents();
}

// While the loop handles a key, a wait asked for by its handler returns at once, so the key is
// answered before the rest of the pause.
TEST(WaitUntilOrInput, AWaitInsideTheHandlingOfAKeyReturnsAtOnce)
{
    QWidget widget;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    bool reached = true;
    MessagePump::Deliver(&widget, &key, [&](QObject*, QEvent*) {
        reached = WaitUntilOrInput(ClockMs() + 60'000);
        return true;
    });
    EXPECT_FALSE(reached);
    EXPECT_FALSE(MessagePump::IsHandlingInput());
}

}  // namespace
