// Command routing: the view and its document first, then the frame, then the application; an
// item whose command nobody handles is disabled, one with a handler and no update handler enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/Framework.h"

namespace {

// Each level of the command chain handles one command of its own and one that all of them share,
// and each handler logs its name, so a test reads from the log who answered. Route sends a command
// to the frame as a menu would, and the update test asks the same message maps about an item's
// state without running anything. The fixture has to link view, document and frame first, because
// commands find their way along those links.
constexpr UINT kViewCommand = 40001;
constexpr UINT kDocumentCommand = 40002;
constexpr UINT kFrameCommand = 40003;
constexpr UINT kAppCommand = 40004;
// Stands in all four message maps, so the answer shows which level is asked first.
constexpr UINT kEveryoneCommand = 40005;
// Stands in no message map, so nothing may run and its item must be disabled.
constexpr UINT kNobodyCommand = 40006;
constexpr UINT kCheckedOnlyCommand = 40007;
// Both ends belong to the range: 40010 to 40012 are handled, 40013 is not.
constexpr UINT kRangeFirst = 40010;
constexpr UINT kRangeLast = 40012;
constexpr UINT kDisabledByUpdate = 40020;

std::vector<std::string> g_calls;

class RoutingDoc : public CDocument {
public:
    void OnDocumentCommand() { g_calls.push_back("document"); }
    void OnEveryone() { g_calls.push_back("document-everyone"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingDoc, CDocument)
    ON_COMMAND(kDocumentCommand, OnDocumentCommand)
    ON_COMMAND(kEveryoneCommand, OnEveryone)
END_MESSAGE_MAP()

class RoutingView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnViewCommand() { g_calls.push_back("view"); }
    void OnEveryone() { g_calls.push_back("view-everyone"); }
    // One handler serves the whole range, so it logs the id it was given to show which command
    // arrived.
    void OnRange(UINT id) { g_calls.push_back("range " + std::to_string(id)); }
    // Does nothing, but its map entry is what makes the command count as handled and so leaves the
    // item enabled.
    void OnCheckedOnly() {}
    // Sets the check mark and leaves the enabled state alone, so the framework still has to decide
    // that by itself.
    void OnUpdateCheckedOnly(CCmdUI* ui) { ui->SetCheck(1); }
    void OnDisabled() {}
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingView, CView)
    ON_COMMAND(kViewCommand, OnViewCommand)
    ON_COMMAND(kEveryoneCommand, OnEveryone)
    ON_COMMAND_RANGE(kRangeFirst, kRangeLast, OnRange)
    ON_COMMAND(kCheckedOnlyCommand, OnCheckedOnly)
    ON_UPDATE_COMMAND_UI(kCheckedOnlyCommand, OnUpdateCheckedOnly)
    ON_COMMAND(kDisabledByUpdate, OnDisabled)
    ON_UPDATE_COMMAND_UI(kDisabledByUpdate, OnUpdateDisabled)
END_MESSAGE_MAP()

class RoutingFrame : public CFrameWnd {
public:
    void OnFrameCommand() { g_calls.push_back("frame"); }
    void OnEveryone() { g_calls.push_back("frame-everyone"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
    ON_COMMAND(kFrameCommand, OnFrameCommand)
    ON_COMMAND(kEveryoneCommand, OnEveryone)
END_MESSAGE_MAP()

class RoutingApp : public CWinApp {
public:
    void OnAppCommand() { g_calls.push_back("app"); }
    void OnEveryone() { g_calls.push_back("app-everyone"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
    ON_COMMAND(kAppCommand, OnAppCommand)
    ON_COMMAND(kEveryoneCommand, OnEveryone)
END_MESSAGE_MAP()

class RecordingCmdUI : public CCmdUI {
public:
    // The id is what the update is routed by, so it has to be set before DoUpdate.
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override
    {
        // The base class is called as well, so its own record of the decision stays as it would be
        // for a real item.
        CCmdUI::Enable(on);
        enabled = on != FALSE;
    }
    void SetCheck(int check) override { checked = check != 0; }
    bool enabled = false;
    bool checked = false;
};

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        frame = new RoutingFrame;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                    nullptr, nullptr));
        view = new RoutingView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                 frame, AFX_IDW_PANE_FIRST));
        // Links the document to the view; a command the view does not handle reaches the document
        // this way.
        document.AddView(view);
        frame->SetActiveView(view);
    }
    // Runs before the fixture's members are destroyed, so the document and the application are
    // still alive while the frame and its view go.
    void TearDown() override { frame->DestroyWindow(); }

    std::vector<std::string> Route(UINT id)
    {
        // Emptied on each call, so the returned copy holds only what this one command caused.
        g_calls.clear();
        // The ids fit in the low word of wParam. The high word stays 0, which marks a command from
        // a menu.
        frame->SendMessage(WM_COMMAND, id);
        return g_calls;
    }

    RoutingApp app;
    RoutingDoc document;
    RoutingFrame* frame = nullptr;
    RoutingView* view = nullptr;
};

TEST_F(RoutingTest, EachCommandReachesTheFirstHandlerAlongViewDocumentFrameApplication)
{
    using Calls = std::vector<std::string>;
    EXPECT_EQ(Route(kViewCommand), Calls{"view"});
    EXPECT_EQ(Route(kDocumentCommand), Calls{"document"});
    EXPECT_EQ(Route(kFrameCommand), Calls{"frame"});
    EXPECT_EQ(Route(kAppCommand), Calls{"app"});
    // All four levels handle this command, yet only the view runs: routing stops at the first
    // handler.
    EXPECT_EQ(Route(kEveryoneCommand), Calls{"view-everyone"});
    EXPECT_EQ(Route(kNobodyCommand), Calls{});
    // 40010 + 1 gives 40011, inside the range; the next line's 40012 + 1 gives 40013, just past
    // it.
    EXPECT_EQ(Route(kRangeFirst + 1), Calls{"range 40011"});
    EXPECT_EQ(Route(kRangeLast + 1), Calls{});
}

TEST_F(RoutingTest, UpdateEnablesExactlyTheCommandsSomeoneHandles)
{
    struct Case {
        UINT id;
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {kViewCommand, true, false},
        {kDocumentCommand, true, false},
        {kFrameCommand, true, false},
        {kAppCommand, true, false},
        {kNobodyCommand, false, false},
        {kRangeLast, true, false},
        {kRangeLast + 1, false, false},
        {kCheckedOnlyCommand, true, true},  // the update handler only checks
        {kDisabledByUpdate, false, false},  // the update handler's decision stands
    };
    for (const Case& c : cases) {
        RecordingCmdUI ui(c.id);
        // Starts at the opposite of the expected value, so the check passes only if the update
        // really calls Enable. For the unhandled command it starts true and must be switched off.
        ui.enabled = !c.enabled;
        ui.DoUpdate(frame);
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
        EXPECT_EQ(ui.checked, c.checked) << c.id;
    }
    EXPECT_TRUE(g_calls.empty()) << "an update must not run the command";
}

TEST_F(RoutingTest, TheViewsInitialUpdateArrivesThroughTheFrame)
{
    // Adds no message map of its own and so keeps RoutingView's; it only counts the calls.
    struct CountingView : RoutingView {
        void OnInitialUpdate() override { ++updates; }
        int updates = 0;
    };
    auto* second = new CountingView;
    // A second child with its own id, neither the active view nor added to the document, so the
    // update has to reach it as a child of the frame.
    ASSERT_TRUE(second->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame,
                               AFX_IDW_PANE_FIRST + 1));
    frame->InitialUpdateFrame(&document, FALSE);
    // Exactly 1 also rules out the frame updating the same view twice.
    EXPECT_EQ(second->updates, 1);
}

}  // namespace
