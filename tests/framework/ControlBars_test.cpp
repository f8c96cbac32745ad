// The toolbar and status bar: buttons from a toolbar table, sized from their images, taking no
// focus, with tooltips only where the command's string has one; hovering writes the prompt into
// the status bar; a click sends the command through the frame; idle updates set their state.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QToolButton>
#include <QWindow>

#include <string>
#include <vector>

#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"

namespace {

constexpr UINT kBarId = 9100;
// The command range in the message map runs from this id to kNoString, so these three must stay
// consecutive. kUnhandled lies just past the range and must stay outside it, since the idle test
// needs a button without a handler.
constexpr UINT kWithTooltip = 41001;
constexpr UINT kPromptOnly = 41002;
constexpr UINT kNoString = 41003;
constexpr UINT kUnhandled = 41004;

// Separators take up an index too: the buttons are at 0, 2, 3 and 5, the numbers the tests pass to
// Button().
const UINT kItems[] = {kWithTooltip, ID_SEPARATOR, kPromptOnly,
                       kNoString,    ID_SEPARATOR, kUnhandled};
// The images are 28 by 20 pixels, from which the button size is worked out.
const ToolBarResource kBar = {1, 28, 20, kItems};

// kNoString is left out on purpose, and kPromptOnly has no newline and so no tooltip.
const StringResource kStrings[] = {
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {kWithTooltip, "Record a tune\nRecord Tune"},
    {kPromptOnly, "C#"},
    {kUnhandled, "Make up words\nMake Up Words"},
};

// A frame that records the commands it receives and answers update requests from two flags. Tests
// change a flag, run an update, and look at the buttons.
class BarFrame : public CFrameWnd {
public:
    void OnCommandSeen(UINT id) { commands.push_back(id); }
    void OnUpdatePromptOnly(CCmdUI* ui) { ui->SetCheck(promptOnlyChecked ? 1 : 0); }
    void OnUpdateNoString(CCmdUI* ui) { ui->Enable(noStringEnabled); }
    bool promptOnlyChecked = true;
    bool noStringEnabled = true;
    std::vector<UINT> commands;
    CToolBar toolBar;
    CStatusBar statusBar;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_COMMAND_RANGE(kWithTooltip, kNoString, OnCommandSeen)
    ON_UPDATE_COMMAND_UI(kPromptOnly, OnUpdatePromptOnly)
    ON_UPDATE_COMMAND_UI(kNoString, OnUpdateNoString)
END_MESSAGE_MAP()

class ControlBarsTest : public ::testing::Test {
protected:
    // The tables are registered before LoadToolBar looks one up by id, and the frame is created
    // before the bars, which need it as their parent.
    void SetUp() override
    {
        RegisterStringTable(kStrings);
        RegisterToolBarResource(kBarId, &kBar);
        frame = new BarFrame;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 200,
                                    nullptr, nullptr));
        ASSERT_TRUE(frame->toolBar.CreateEx(
            frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
        ASSERT_TRUE(frame->toolBar.LoadToolBar(kBarId))
            << "no bitmap 9100 exists: the bar works without";
        const UINT indicators[] = {ID_SEPARATOR};
        ASSERT_TRUE(frame->statusBar.Create(frame));
        ASSERT_TRUE(frame->statusBar.SetIndicators(indicators, 1));
    }
    void TearDown() override { frame->DestroyWindow(); }

    // Returns null for a separator.
    QToolButton* Button(int index) { return frame->toolBar.GetButton(index); }

    BarFrame* frame = nullptr;
};

TEST_F(ControlBarsTest, ButtonsAndSeparatorsInTableOrder)
{
    ASSERT_EQ(frame->toolBar.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frame->toolBar.GetItemID(i), kItems[i]);
        EXPECT_EQ(Button(i) == nullptr, kItems[i] == ID_SEPARATOR) << i;
    }
    // 28 + 7 = 35 and 20 + 7 = 27.
    EXPECT_EQ(Button(0)->size(), QSize(35, 27)) << "7 pixels wider and taller than the image";
    EXPECT_EQ(Button(0)->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(Button(0)->autoRaise()) << "flat";
}

TEST_F(ControlBarsTest, TooltipsOnlyFromTheTextAfterTheNewline)
{
    EXPECT_EQ(Button(0)->toolTip().toStdString(), "Record Tune");
    EXPECT_TRUE(Button(2)->toolTip().isEmpty());
    EXPECT_TRUE(Button(3)->toolTip().isEmpty());
}

TEST_F(ControlBarsTest, HoveringShowsThePromptAndLeavingTheIdleText)
{
    EXPECT_EQ(frame->GetMessageText(), "Ready");
    struct Case {
        int button;
        std::string prompt;
    };
    // The last case hovers over a button whose command has no string: the status text becomes
    // empty rather than staying at "Ready".
    for (const Case& c : {Case{0, "Record a tune"}, Case{2, "C#"}, Case{3, ""}}) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(Button(c.button), &enter);
        EXPECT_EQ(frame->GetMessageText(), c.prompt) << c.button;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(Button(c.button), &leave);
        EXPECT_EQ(frame->GetMessageText(), "Ready");
    }
}

// The click handler only records the id, so any check must come from the update, which sets it
// because promptOnlyChecked is true. The second click would clear the check if the button toggled
// itself.
TEST_F(ControlBarsTest, AClickSendsTheCommandAndLeavesTheCheckToTheUpdate)
{
    Button(2)->click();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kPromptOnly});
    frame->UpdateControlBars();
    EXPECT_TRUE(Button(2)->isChecked());
    Button(2)->click();
    EXPECT_TRUE(Button(2)->isChecked()) << "a click never toggles the check itself";
}

TEST_F(ControlBarsTest, IdleUpdateDisablesButtonsWithoutHandler)
{
    // Button 0 has a command handler but no update handler and stays enabled; button 5 has
    // neither, so the update disables it. Button 3 follows its flag, which is true here.
    frame->SendMessageToDescendants(kIdleUpdateCommandUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(Button(0)->isEnabled());
    EXPECT_FALSE(Button(0)->isChecked());
    EXPECT_TRUE(Button(3)->isEnabled());
    EXPECT_FALSE(Button(5)->isEnabled());
}

// Which of the toolbar's buttons were painted, by index.
class ButtonPaints : public QObject {
public:
    // Separators have no button to watch. The bar is held by reference and must outlive this
    // object; in the test below it does, since the frame is destroyed only in TearDown.
    explicit ButtonPaints(CToolBar& bar) : m_bar(bar)
    {
        for (int i = 0; i < bar.GetCount(); ++i)
            if (QToolButton* button = bar.GetButton(i))
                button->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (int i = 0; i < m_bar.GetCount(); ++i)
                if (m_bar.GetButton(i) == watched)
                    painted.push_back(i);
        // Returning false lets the paint go on to the button; the filter only watches.
        return false;
    }
    std::vector<int> painted;

private:
    CToolBar& m_bar;
};

TEST_F(ControlBarsTest, TheFramesUpdateRepaintsAtOnceJustTheButtonsWhoseStateChanged)
{
    frame->ShowWindow(SW_SHOW);
    QWindow* window = frame->GetWidget()->windowHandle();
    QElapsedTimer waited;
    waited.start();
    // A window gets no paint events until it is exposed, which may take several rounds of the
    // event loop. The wait gives up after 5 seconds, and the assertion after it then fails.
    while (!window->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window->isExposed());
    // Brings the buttons to their starting state and lets pending paints run before the filter is
    // installed. Otherwise the first case, "nothing changed", would count paints left over from
    // showing the window.
    frame->UpdateControlBars();
    frame->UpdateWindow();
    QCoreApplication::processEvents();
    ButtonPaints paints(frame->toolBar);
    struct Case {
        const char* what;
        bool checked, enabled;
        std::vector<int> repainted;
    };
    // Each case starts from the state the one before it left, so their order matters. The third
    // gives button 2 its check back and disables button 3, hence {2, 3}; the fourth changes only
    // button 3.
    for (const Case& c :
         {Case{"nothing changed", true, true, {}}, Case{"a check taken away", false, true, {2}},
          Case{"a button disabled, a check given back", true, false, {2, 3}},
          Case{"a button enabled again", true, true, {3}}}) {
        frame->promptOnlyChecked = c.checked;
        frame->noStringEnabled = c.enabled;
        paints.painted.clear();
        frame->UpdateControlBars();
        // Paints what the update marked before returning, so the result can be read without
        // running the event loop.
        frame->UpdateWindow();
        EXPECT_EQ(paints.painted, c.repainted) << c.what;
        EXPECT_EQ(Button(2)->isChecked(), c.checked) << c.what;
        EXPECT_EQ(Button(3)->isEnabled(), c.enabled) << c.what;
        QCoreApplication::processEvents();  // Qt's own later repaints are not the update's
    }
}

TEST(Strings, PromptAndTooltipSplitAtTheFirstNewline)
{
    const StringResource strings[] = {
        {1, "prompt\ntip"}, {2, "prompt only"}, {3, "a\nb\nc"}, {4, "\ntip only"}};
    RegisterStringTable(strings);
    struct Case {
        UINT id;
        const char* prompt;
        const char* tooltip;
    };
    // Only the first two parts of a string count: "a\nb\nc" gives "a" and "b", and the "c" is
    // dropped. Id 5 is not in the table and gives two empty texts.
    for (const Case& c : {Case{1, "prompt", "tip"}, Case{2, "prompt only", ""}, Case{3, "a", "b"},
                          Case{4, "", "tip only"}, Case{5, "", ""}}) {
        EXPECT_EQ(CommandPrompt(c.id), c.prompt) << c.id;
        EXPECT_EQ(CommandTooltip(c.id), c.tooltip) << c.id;
    }
    // Filled beforehand to show that a failed load empties the string instead of leaving it alone.
    std::string text = "stale";
    EXPECT_FALSE(AfxLoadString(5, text));
    EXPECT_TRUE(text.empty());
}

}  // namespace
