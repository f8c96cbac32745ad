// What the main frame asks of its toolbar and of the keyboard when it is made: the buttons name
// themselves in tooltips, hovering one writes its prompt into the status bar, the bar begins with
// its gripper, and once the window is active the keys go to the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "app/KelumiApp.h"
#include "app/MainFrame.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/gdi/ScreenMetrics.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/app/fixtures/RunningProgram.h"
#include "tests/support/DialogRecorder.h"
#include "view/KelumiView.h"

namespace {

class MainFrameStyles : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        ASSERT_TRUE(Launch({"/Embedding"}));  // no splash window
        frame = Frame();
        ASSERT_NE(frame, nullptr);
    }

    CMainFrame* frame = nullptr;
};

struct ButtonText {
    UINT id;
    const char* tooltip;
    const char* prompt;
};

const ButtonText kButtons[] = {
    {ID_TUNE_RECORD, "Record Tune", "Record a tune"},
    {ID_PLAY, "Play", "Play tune, paint image, etc."},
    {ID_STOP, "Stop", "Stop playback"},
    {ID_FILE_PRINT, "Print", "Print the active document"},
    {ID_APP_ABOUT, "About", "Display program information, version number and copyright"},
    {ID_NOTE_E, "", "E"},
};

TEST_F(MainFrameStyles, TheToolbarButtonsShowTheirTooltips)
{
    for (const ButtonText& b : kButtons) {
        QToolButton* button = Button(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->toolTip().toStdString(), b.tooltip) << b.id;
    }
}

TEST_F(MainFrameStyles, HoveringAButtonShowsItsPromptInTheStatusBar)
{
    ASSERT_EQ(frame->GetMessageText(), "Ready");
    for (const ButtonText& b : kButtons) {
        QToolButton* button = Button(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_EQ(frame->GetMessageText(), b.prompt) << b.id;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        EXPECT_EQ(frame->GetMessageText(), "Ready") << b.id;
    }
}

TEST_F(MainFrameStyles, TheToolbarBeginsWithItsGripper)
{
    QLayout* bar = frame->m_toolBar.GetWidget()->layout();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->count(), 0);
    auto* first = qobject_cast<QFrame*>(bar->itemAt(0)->widget());
    ASSERT_NE(first, nullptr) << "the bar begins with a button, not its gripper";
    EXPECT_EQ(qobject_cast<QToolButton*>(first), nullptr);
    EXPECT_EQ(first->frameShape(), QFrame::VLine);
    EXPECT_EQ(first->frameShadow(), QFrame::Raised) << "raised, unlike the sunken separators";
    // Before the Record button, the bar's first.
    EXPECT_EQ(bar->indexOf(Button(ID_TUNE_RECORD)), 1);
}

TEST_F(MainFrameStyles, OnceTheWindowIsActiveTheKeysGoToTheView)
{
    auto* view = dynamic_cast<CKelumiView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    frame->GetWidget()->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), frame->GetWidget());
    EXPECT_EQ(QApplication::focusWidget(), view->GetWidget());
}

}  // namespace
