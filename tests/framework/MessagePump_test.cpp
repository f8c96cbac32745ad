// The pre-translation hooks: an event from the loop passes the application's hook and then the
// target window and its parents; a consumed event never arrives; events sent while another is
// being handled skip the hooks; function keys reach the frame's view wherever they were sent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolButton>

#include <string>
#include <vector>

#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/framework/MessagePump.h"

namespace {

// Every layer an event passes adds a line to one shared log, so a test can compare the whole
// route, in order, with a list of strings. The application, view and frame subclasses log and then
// defer to their base class, and the fixture's Deliver ends in a callback that logs the final
// receiver instead of handing the event to Qt. SetUp empties the log and builds a frame with an
// active view and a plain button beside it. The timer and key translation tests need none of this:
// they look at a message map handler and at the fields of single translated messages.
std::vector<std::string> g_log;

// Keys and timers carry their wParam into the text, so a wrong key code or timer id fails the
// comparison too: the A key logs as "key 65".
std::string Describe(const MSG* msg)
{
    switch (msg->message) {
    case WM_KEYDOWN: return "key " + std::to_string(msg->wParam);
    case WM_SYSKEYDOWN: return "syskey " + std::to_string(msg->wParam);
    case WM_LBUTTONDOWN: return "lbutton";
    case WM_TIMER: return "timer " + std::to_string(msg->wParam);
    case WM_PAINT: return "paint";
    default: return "other";
    }
}

class HookApp : public CWinApp {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        g_log.push_back("app " + Describe(msg));
        // The flag clears itself, so one setting swallows one message. The log line is written
        // first, so a swallowed message still shows that it came this far. TRUE means consumed.
        if (consumeNext) {
            consumeNext = false;
            return TRUE;
        }
        return CWinApp::PreTranslateMessage(msg);
    }
    bool consumeNext = false;
};

class HookView : public CView {
public:
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        g_log.push_back("view " + Describe(msg));
        return CView::PreTranslateMessage(msg);
    }
};

class HookFrame : public CFrameWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        g_log.push_back("frame " + Describe(msg));
        return CFrameWnd::PreTranslateMessage(msg);
    }
};

class MessagePumpTest : public ::testing::Test {
protected:
    // The frame comes first because the view is created as its child. The view must then be made
    // active, since the function key test expects the frame to find it that way.
    void SetUp() override
    {
        g_log.clear();
        frame = new HookFrame;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                    nullptr, nullptr));
        view = new HookView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                 frame, AFX_IDW_PANE_FIRST));
        frame->SetActiveView(view);
        // A plain Qt widget inside the frame that is not the view, used as the receiver that has
        // the focus. Its Qt parent deletes it.
        other = new QToolButton(frame->GetWidget());
    }
    void TearDown() override { frame->DestroyWindow(); }

    // Delivers as the loop would, recording where the event finally went.
    bool Deliver(QObject* receiver, QEvent* event)
    {
        // The callback compares the receiver it is given, not the one passed in, because the pump
        // may choose another: F5 sent to the button ends at the view.
        return MessagePump::Deliver(receiver, event, [this](QObject* r, QEvent*) {
            g_log.push_back(r == view->GetWidget() ? "delivered to view" : "delivered elsewhere");
            return true;
        });
    }

    HookApp app;
    HookFrame* frame = nullptr;
    HookView* view = nullptr;
    QToolButton* other = nullptr;
};

TEST_F(MessagePumpTest, AKeyPassesTheApplicationThenTheWindowChainThenArrives)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    Deliver(view->GetWidget(), &key);
    // The view comes before the frame because the walk starts at the target window and goes up
    // through its parents.
    EXPECT_EQ(g_log, (std::vector<std::string>{"app key 65", "view key 65", "frame key 65",
                                               "delivered to view"}));
}

TEST_F(MessagePumpTest, AMessageTheApplicationConsumesReachesNoWindow)
{
    app.consumeNext = true;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The result is true although the delivery callback never ran: a consumed event counts as
    // handled.
    EXPECT_TRUE(Deliver(view->GetWidget(), &press));
    EXPECT_EQ(g_log, (std::vector<std::string>{"app lbutton"}));
}

TEST_F(MessagePumpTest, EventsSentWhileAnotherIsHandledSkipTheHooks)
{
    QKeyEvent inner(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QKeyEvent outer(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // The inner event is delivered from within the outer one's callback, so the outer delivery is
    // still in progress. The expected log has no "app key 66", only the line from the inner
    // callback.
    MessagePump::Deliver(view->GetWidget(), &outer, [&](QObject*, QEvent*) {
        g_log.push_back("handling outer");
        MessagePump::Deliver(view->GetWidget(), &inner, [](QObject*, QEvent*) {
            g_log.push_back("inner delivered");
            return true;
        });
        return true;
    });
    EXPECT_EQ(g_log, (std::vector<std::string>{"app key 65", "view key 65", "frame key 65",
                                               "handling outer", "inner delivered"}));
    // Both deliveries have returned, so the nesting count must be back at 0.
    EXPECT_EQ(MessagePump::Depth(), 0);
}

TEST_F(MessagePumpTest, FunctionKeysGoToTheViewWhateverHasTheFocus)
{
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    Deliver(other, &f5);
    // Only the two ends of the log are checked: the application's hook sees the key first and the
    // view receives it last. What the hooks between them log is left open.
    EXPECT_EQ(g_log.front(), "app key " + std::to_string(VK_F5));
    EXPECT_EQ(g_log.back(), "delivered to view");

    // Clearing drops the F5 lines, so the last entry checked below can only come from the letter,
    // which stays with the button it was sent to.
    g_log.clear();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    Deliver(other, &letter);
    EXPECT_EQ(g_log.back(), "delivered elsewhere");
}

class TimerView : public CView {
public:
    void OnDraw(CDC*) override {}
    // Reached through ON_WM_TIMER in the message map. It keeps each id so the test can count the
    // ticks and check which timer they came from.
    void OnTimer(UINT_PTR id) { ids.push_back(id); }
    std::vector<UINT_PTR> ids;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerView, CView)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Timers, ATimerArrivesAsWM_TIMERWithTheIdItWasSetWith)
{
    auto* view = new TimerView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, 0, CRect(0, 0, 10, 10), nullptr, 0));
    // Timer id 2 with an interval of 1 ms. With no callback given, the ticks go to the window's
    // own OnTimer.
    ASSERT_EQ(view->SetTimer(2, 1, nullptr), 2u);
    QElapsedTimer waited;
    waited.start();
    // Waiting for two ticks shows that the timer repeats. The 5 second limit makes a timer that
    // never fires fail the assertion below instead of hanging the test.
    while (view->ids.size() < 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_GE(view->ids.size(), 2u);
    EXPECT_EQ(view->ids[0], 2u);
    EXPECT_TRUE(view->KillTimer(2));
    // The first call removed the timer, so a second one finds nothing to stop and says so.
    EXPECT_FALSE(view->KillTimer(2));
    view->DestroyWindow();
}

TEST(KeyTranslation, SystemKeysAndAutoRepeat)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, 0, 0, 0, 10, 10, nullptr, nullptr));
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        UINT message;
        UINT vk;
        bool repeatFlag;
    };
    // F10 is a system key even without Alt, unlike F1 and F12, while a letter becomes one only
    // when Alt is held. Auto-repeat changes the flag, not the kind of message.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, false, WM_KEYDOWN, VK_F1, false},
        {Qt::Key_F12, Qt::NoModifier, true, WM_KEYDOWN, VK_F12, true},
        {Qt::Key_F10, Qt::NoModifier, false, WM_SYSKEYDOWN, VK_F10, false},
        {Qt::Key_F10, Qt::NoModifier, true, WM_SYSKEYDOWN, VK_F10, true},
        {Qt::Key_X, Qt::AltModifier, false, WM_SYSKEYDOWN, 'X', false},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        MSG msg;
        ASSERT_TRUE(WndEvents::Translate(wnd, wnd.GetWidget(), &event, msg));
        EXPECT_EQ(msg.message, c.message) << c.key;
        EXPECT_EQ(msg.wParam, c.vk) << c.key;
        // The KF_ flags are defined for the high word of lParam, so it is shifted down before the
        // test.
        const UINT flags = HIWORD(static_cast<std::uintptr_t>(msg.lParam));
        EXPECT_EQ((flags & KF_REPEAT) != 0, c.repeatFlag) << c.key;
        // The count stays 1 for auto-repeated keys too, as each Qt event stands for one press.
        EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(msg.lParam)), 1) << "repeat count";
    }
}

}  // namespace

namespace {

TEST_F(MessagePumpTest, WhileAModalDialogIsOpenEventsSkipTheHooks)
{
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // Checks the precondition first: if the dialog were not the active modal widget, the log below
    // would prove nothing about modality.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    Deliver(view->GetWidget(), &key);
    EXPECT_EQ(g_log, std::vector<std::string>{"delivered to view"});
    dialog.hide();
}

}  // namespace
