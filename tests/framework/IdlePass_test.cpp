// The idle pass (the toolbar's and status bar's command state) runs when the loop is about to wait
// after it delivered something, and not at every wake-up: a loop woken with nothing delivered
// leaves the bars alone.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include "platform/framework/Framework.h"
#include "platform/framework/MessagePump.h"

namespace {

class CountingApp : public CWinApp {
public:
    BOOL OnIdle(long) override
    {
        ++m_idlePasses;
        return FALSE;
    }
    int m_idlePasses = 0;
};

// Runs the loop for a while: it blocks and wakes (for the timers) several times.
void RunLoop()
{
    QEventLoop loop;
    for (int ms : {10, 20, 30})
        QTimer::singleShot(ms, &loop, [] {});
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(IdlePass, RunsOnceAfterEachDeliveryAndNotWhenTheLoopWakesForNothing)
{
    CountingApp app;
    MessagePump::InstallIdleHandler();
    QWidget receiver;
    auto deliver = [&] {
        QEvent event(QEvent::User);
        MessagePump::Deliver(&receiver, &event, [](QObject*, QEvent*) { return true; });
    };

    deliver();
    RunLoop();
    EXPECT_EQ(app.m_idlePasses, 1) << "the delivery is followed by one pass";
    RunLoop();
    EXPECT_EQ(app.m_idlePasses, 1) << "wake-ups with nothing delivered pass nothing";
    deliver();
    deliver();
    RunLoop();
    EXPECT_EQ(app.m_idlePasses, 2) << "two deliveries before the loop waits make one pass";
}

}  // namespace
