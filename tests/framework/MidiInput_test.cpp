// MIDI messages through the message loop: a message posted from the MIDI system's thread goes to
// the main frame's active view as WM_MIDIINPUT, past the application's hook and the view's chain
// first as a key does, with its bytes as they came; without a view it goes nowhere, and a wait
// for input ends on it and keeps it for the loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/framework/Framework.h"
#include "platform/framework/InputWait.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"
#include "tests/support/ProgramLoop.h"

namespace {

// The application and the view write to this one log, so its order shows which of them saw a
// message first. It outlives a single test, hence the clearing in SetUp.
std::vector<std::string> g_log;

// Writes wParam as at least six hex digits and lParam as the byte count. The first byte is the
// lowest, so 91 3C 64 reads "643c91/3".
std::string Describe(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_MIDIINPUT)
        return "other";
    char text[32];
    std::snprintf(text, sizeof text, "midi %06lx/%ld", static_cast<unsigned long>(wParam),
                  static_cast<long>(lParam));
    return text;
}

class MidiApp : public CWinApp {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        g_log.push_back("app " + Describe(msg->message, msg->wParam, msg->lParam));
        // The base class's answer is passed on, so logging does not change whether the message
        // travels further.
        return CWinApp::PreTranslateMessage(msg);
    }
};

class MidiView : public CView {
public:
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        g_log.push_back("view hook " + Describe(msg->message, msg->wParam, msg->lParam));
        return CView::PreTranslateMessage(msg);
    }
    // Reached through the ON_MESSAGE entry in the map below, not by overriding a virtual function.
    LRESULT OnMidiInput(WPARAM wParam, LPARAM lParam)
    {
        g_log.push_back("view handler " + Describe(WM_MIDIINPUT, wParam, lParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MidiView, CView)
    ON_MESSAGE(WM_MIDIINPUT, OnMidiInput)
END_MESSAGE_MAP()

class MidiInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                    nullptr, nullptr));
        view = new MidiView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                 frame, AFX_IDW_PANE_FIRST));
        // The route to the view has two links: the application's main window, set on the next
        // line, and that frame's active view. Without either one the tests would have no receiver.
        frame->SetActiveView(view);
        app.m_pMainWnd = frame;
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&loop);
        // Cleared before the frame is destroyed, so the application does not keep a pointer to a
        // window that has gone.
        app.m_pMainWnd = nullptr;
        frame->DestroyWindow();
        // Drops whatever a test left undelivered, which could otherwise turn up in the next test's
        // log.
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
    }

    static void PostFromAnotherThread(std::vector<unsigned char> bytes)
    {
        // Joining at once keeps the captured bytes alive for the thread and makes successive calls
        // post in the order they are written.
        std::thread([&bytes] { MidiInput::Post(bytes.data(), bytes.size()); }).join();
    }
    void RunLoop()
    {
        QCoreApplication::instance()->installEventFilter(&loop);
        // Delivers only what is already queued for the application object, on this thread, and
        // returns without blocking. The filter is in place just for that time.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
        QCoreApplication::instance()->removeEventFilter(&loop);
    }

    MidiApp app;
    CFrameWnd* frame = nullptr;
    MidiView* view = nullptr;
    ProgramLoop loop;
};

TEST_F(MidiInputTest, APostedMessagePassesTheHooksAndReachesTheViewWithItsBytes)
{
    PostFromAnotherThread({0x91, 0x3C, 0x64});
    PostFromAnotherThread({0xC2, 0x05});
    PostFromAnotherThread({0xF8});
    PostFromAnotherThread({0xF0, 0x7E, 0x7F, 0xF7});  // longer than any short message: dropped
    RunLoop();
    // Each message gives three entries before the next begins. Absent bytes show as zero, so C2 05
    // becomes 0005c2 with a count of 2, and the four-byte message adds no entry.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{
                  "app midi 643c91/3", "view hook midi 643c91/3", "view handler midi 643c91/3",
                  "app midi 0005c2/2", "view hook midi 0005c2/2", "view handler midi 0005c2/2",
                  "app midi 0000f8/1", "view hook midi 0000f8/1", "view handler midi 0000f8/1"}));
}

TEST_F(MidiInputTest, WithoutAViewTheMessageGoesNowhere)
{
    // The view still exists as the frame's child and is merely no longer active. The empty log
    // shows that even the application's hook is not called.
    frame->SetActiveView(nullptr);
    PostFromAnotherThread({0x90, 0x40, 0x40});
    RunLoop();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(MidiInputTest, AWaitEndsOnAMidiMessageAndKeepsItForTheLoop)
{
    // Posted before the wait starts, so the wait finds it queued and returns false rather than
    // running to its deadline a minute away.
    PostFromAnotherThread({0x90, 0x40, 0x40});
    EXPECT_FALSE(WaitUntilOrInput(ClockMs() + 60'000));
    EXPECT_TRUE(g_log.empty()) << "the wait hands nothing on";
    RunLoop();
    EXPECT_EQ(g_log, (std::vector<std::string>{"app midi 404090/3", "view hook midi 404090/3",
                                               "view handler midi 404090/3"}));
}

}  // namespace
