// The program's start-up as the framework runs it: the main window and its bars, the run-time
// menu items, the commands that stay disabled, the splash switch, a file argument, and the two
// messages and no window when there is no sound device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPrinterInfo>
#include <QToolButton>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/KelumiApp.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "catalog/ProgramFolder.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/gdi/ScreenMetrics.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/app/fixtures/RunningProgram.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/OwnProgramFolder.h"
#include "tests/view/fixtures/ViewMembers.h"
#include "view/KelumiView.h"

namespace {

// Stands in for a menu item or toolbar button, so a test can ask whether a command is enabled
// without looking at either. DoUpdate offers the id to the command handlers, and the override
// catches the answer given through Enable.
class ProbeCmdUI : public CCmdUI {
public:
    explicit ProbeCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // BOOL is an integer type, so any nonzero value counts as enabled.
        enabled = on != FALSE;
    }
    // Starts false, so a command for which nobody ever calls Enable also reads as disabled.
    bool enabled = false;
};

class StartUpTest : public RunningProgram {
protected:
    // The items of a run-time pop-up after its update handlers ran, as "text" or "text (grey)".
    std::vector<std::string> Popup(int top, int sub)
    {
        // Both positions count from zero: Popup(4, 1) is the second pop-up inside the fifth menu
        // of the bar. Each must hold a pop-up, because the results are used unchecked.
        CMenu* menu = Frame()->GetMenu()->GetSubMenu(top)->GetSubMenu(sub);
        // The handlers run before anything is read, so the texts and grey marks are those of a
        // menu just opened.
        Frame()->OnInitMenuPopup(menu);
        std::vector<std::string> items;
        for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
            std::string text;
            menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            // Id 0 marks a separator, whose text is replaced. Any other item gets its id appended,
            // so "Spring" with id 3000 becomes "Spring=3000".
            if (menu->GetMenuItemID(i) == 0)
                text = "----";
            else
                text += "=" + std::to_string(menu->GetMenuItemID(i));
            // The mark comes after the id, as in "A=1000 (grey)". An expected list without the
            // mark therefore also proves that its items are enabled.
            if (menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED)
                text += " (grey)";
            items.push_back(text);
        }
        return items;
    }
};

TEST_F(StartUpTest, TheMainWindowOpensMaximisedWithItsBarsAndNoMessage)
{
    ASSERT_TRUE(Launch());
    EXPECT_TRUE(dialogs.Requests().empty()) << Said();
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowText(), "Zanfora");
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->GetWidget()->isMaximized());
    const Qt::WindowFlags flags = frame->GetWidget()->windowFlags();
    // The window is maximised, yet its title bar offers only the minimise button.
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frame->m_statusBar.GetPaneCount(), 1);
    EXPECT_EQ(frame->GetMessageText(), "Ready");
    // Later tests address buttons by position (5, 7 and 13), so a change in the bar's layout
    // affects them as well.
    EXPECT_EQ(frame->m_toolBar.GetCount(), 23);
    auto* view = dynamic_cast<CKelumiView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    const ViewMembers members(*view);
    EXPECT_TRUE(members.m_drawing.scale.IsOne()) << "no drawing is loaded at start-up";
    EXPECT_EQ(members.m_backgroundId, 148);
    EXPECT_EQ(members.m_mode, PlayNotes);
}

TEST_F(StartUpTest, CommandsWithoutHandlerStayDisabledInMenuAndToolbar)
{
    ASSERT_TRUE(Launch());
    CMainFrame* frame = Frame();
    for (UINT id :
         {ID_WORDS_MAKEUP, ID_TUNE_LOAD, ID_BEAT_BUZZER, ID_FIND_NOTE, ID_SHAPE_EFFECTS}) {
        // Each id gets a fresh probe; a shared one would carry the previous command's answer over.
        ProbeCmdUI probe(id);
        probe.DoUpdate(frame);
        EXPECT_FALSE(probe.enabled) << id;
    }
    for (UINT id :
         {ID_VOICE_ENGLISH, ID_VOICE_SPANISH, ID_VOICE_FRENCH, ID_VOICE_FLUTE, ID_VOICE_DOGS,
          ID_VOICE_DRUMS, ID_VOICE_STRINGS, ID_OPTIONS, ID_FILE_PRINT, ID_FILE_PRINT_SETUP,
          ID_APP_EXIT, ID_APP_ABOUT, ID_NOTE_F, ID_TUNE_DELETE, ID_PICTURE_SHOW_FIRST + 1}) {
        ProbeCmdUI probe(id);
        // The frame is the target, yet the voices, which the view serves, must come out enabled
        // too. The check thus covers the way from the frame to the view.
        probe.DoUpdate(frame);
        EXPECT_TRUE(probe.enabled) << id;
    }
    // The bars are brought up to date first, so the button states read next are the handlers'
    // present answers.
    frame->UpdateControlBars();
    EXPECT_FALSE(frame->m_toolBar.GetButton(5)->isEnabled()) << "the W button";
    EXPECT_TRUE(frame->m_toolBar.GetButton(7)->isEnabled()) << "the printer button";

    CMenu* words = frame->GetMenu()->GetSubMenu(3);
    frame->OnInitMenuPopup(words);
    EXPECT_TRUE(words->GetMenuState(ID_WORDS_MAKEUP, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(StartUpTest, PicturesFillTheirPopups)
{
    ASSERT_TRUE(Launch());
    // Each pop-up numbers the same pictures from its own base: the second one is 3001, 4001 or
    // 5001. The separator stays last, after the listed items.
    EXPECT_EQ(Popup(4, 0),
              (std::vector<std::string>{"Spring=3000", "Beetle with Balloons=3001", "----"}));
    EXPECT_EQ(Popup(4, 1),
              (std::vector<std::string>{"Spring=4000", "Beetle with Balloons=4001", "----"}));
    EXPECT_EQ(Popup(4, 2),
              (std::vector<std::string>{"Spring=5000", "Beetle with Balloons=5001", "----"}));
}

TEST_F(StartUpTest, ChoosingMenuItemsAndButtonsRunsTheirCommands)
{
    ASSERT_TRUE(Launch());
    auto* view = dynamic_cast<CKelumiView*>(Frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Made once, before any command runs. The checks expect 163 and then 148 from it, so they rely
    // on it following the view and not on a snapshot.
    const ViewMembers members(*view);
    CMenu* background = Frame()->GetMenu()->GetSubMenu(5)->GetSubMenu(1);
    // Moonscape goes first because the program starts on background 148. Choosing Seascape first
    // would leave the value as it was and prove nothing.
    background->ActionAt(0, MF_BYPOSITION)->trigger();
    EXPECT_EQ(members.m_backgroundId, 163) << "Options > Background > Moonscape";
    background->ActionAt(1, MF_BYPOSITION)->trigger();
    EXPECT_EQ(members.m_backgroundId, 148) << "Options > Background > Seascape";
    // Notes count in semitones from C as 0, so E is 4.
    Frame()->m_toolBar.GetButton(13)->click();
    EXPECT_EQ(members.m_selectedNote, 4) << "the E button";
}

TEST_F(StartUpTest, PrintAndPrintSetupAskTheirDialogsAboutOnePrinter)
{
    ASSERT_TRUE(Launch());
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    Frame()->m_toolBar.GetButton(7)->click();  // Print; the recorder cancels it
    ASSERT_EQ(dialogs.Requests().size(), 2u) << Said();
    EXPECT_EQ(dialogs.Requests()[0].kind, DialogKind::PrintSetup);
    EXPECT_EQ(dialogs.Requests()[1].kind, DialogKind::Print);
    // Checked before the comparison, since two null contexts would be equal as well.
    EXPECT_NE(dialogs.Requests()[0].context, nullptr);
    EXPECT_EQ(dialogs.Requests()[0].context, dialogs.Requests()[1].context);
}

TEST_F(StartUpTest, PrintingFromTheCommandLineWithoutAPrinterSaysSoAndEnds)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here, and the test would print on it";
    // The process id in the name keeps test processes running side by side from sharing or
    // removing each other's file.
    const std::filesystem::path file = std::filesystem::path(KELUMI_BINARY_DIR) / "tests" /
                                       ("print-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary: it is closed at the end of this statement, so the text is in the
    // file before the program opens it.
    std::ofstream(file) << "anything";
    EXPECT_FALSE(Launch({"/p", file.string()}))
        << "printing from the command line ends the program";
    EXPECT_TRUE(app->CommandLineTaskDone()) << "having printed, the program ends with status 0";
    // Removed ahead of the ASSERT, which would leave the test on failure and the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(dialogs.Requests().size(), 1u) << Said();
    EXPECT_EQ(dialogs.Requests()[0].kind, DialogKind::MessageBox)
        << "no print dialog when printing directly";
    EXPECT_NE(dialogs.Requests()[0].text.find("No printers"), std::string::npos) << Said();
    // The frame is made but never shown, unlike a failed start, after which there is no main
    // window at all.
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->IsWindowVisible());
}

TEST_F(StartUpTest, ExitClosesTheWindowWithoutAskingAnything)
{
    ASSERT_TRUE(Launch());
    // A QPointer turns null when its widget is deleted, so the check after Exit works whether the
    // window was destroyed or merely hidden. A plain pointer could dangle there.
    QPointer<QWidget> frameWidget = Frame()->GetWidget();
    CMenu* file = Frame()->GetMenu()->GetSubMenu(0);
    file->ActionAt(ID_APP_EXIT, MF_BYCOMMAND)->trigger();
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_TRUE(frameWidget.isNull() || !frameWidget->isVisible());
    EXPECT_TRUE(dialogs.Requests().empty()) << Said();
}

TEST_F(StartUpTest, AnOpeningMenuUpdatesItsItemsAndHoveringShowsTheirPrompts)
{
    ASSERT_TRUE(Launch());
    CMenu* voice = Frame()->GetMenu()->GetSubMenu(5)->GetSubMenu(0);
    auto* popup = qobject_cast<QMenu*>(voice->GetWidget());
    ASSERT_NE(popup, nullptr);
    // Both items are first put into the wrong state. Without this the checks could pass even if
    // opening the menu updated nothing.
    voice->EnableMenuItem(ID_VOICE_SPANISH, MF_GRAYED);
    voice->CheckMenuItem(ID_VOICE_ENGLISH, MF_UNCHECKED);
    // Emitting the signal by hand takes the same path as opening the menu, without a pop-up on the
    // screen waiting for input.
    emit popup->aboutToShow();
    EXPECT_FALSE(voice->GetMenuState(ID_VOICE_SPANISH, MF_BYCOMMAND) & MF_GRAYED)
        << "a voice the view serves";
    EXPECT_TRUE(voice->GetMenuState(ID_VOICE_ENGLISH, MF_BYCOMMAND) & MF_CHECKED)
        << "the voice in use";

    emit popup->hovered(voice->ActionAt(ID_VOICE_FLUTE, MF_BYCOMMAND));
    EXPECT_EQ(Frame()->GetMessageText(), "Select flute instead of voice");
    emit popup->aboutToHide();
    EXPECT_EQ(Frame()->GetMessageText(), "Ready");
}

TEST_F(StartUpTest, EmbeddingOrAutomationTurnsTheSplashOff)
{
    struct Case {
        std::vector<std::string> arguments;
        bool splash;
    };
    // Either switch character and either case must work, while an unknown switch leaves the splash
    // on.
    const Case cases[] = {{{}, true},
                          {{"/Embedding"}, false},
                          {{"-Automation"}, false},
                          {{"/automation"}, false},
                          {{"/Other"}, true}};
    for (const Case& c : cases) {
        // The setting is static and outlives each program object. It is preset to the opposite of
        // what is expected, so only the launch itself can make the check pass.
        CSplashWnd::SetSplashEnabled(!c.splash);
        ASSERT_TRUE(Launch(c.arguments));
        EXPECT_EQ(CSplashWnd::IsSplashEnabled(), c.splash)
            << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_NE(Frame(), nullptr) << "the program starts normally";
        // Documents are closed while the program object still exists; only then is it dropped, so
        // that the next case starts anew.
        app->CloseAllDocuments();
        app.reset();
    }
}

TEST_F(StartUpTest, AFileArgumentOpensAsTheDocumentAndChangesNothingVisible)
{
    const std::filesystem::path file = std::filesystem::path(KELUMI_BINARY_DIR) / "tests" /
                                       ("any-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "anything";
    ASSERT_TRUE(Launch({file.string()}));
    std::filesystem::remove(file);
    EXPECT_TRUE(dialogs.Requests().empty()) << Said();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->GetWindowText(), "Zanfora") << "the caption never names the document";
}

TEST_F(StartUpTest, AMissingFileArgumentIsReportedAndEndsTheProgram)
{
    const std::string missing = std::string(KELUMI_BINARY_DIR) + "/tests/no such file.tun";
    EXPECT_FALSE(Launch({missing}));
    // Launch returns false for a finished print run as well; this flag is what tells success from
    // failure.
    EXPECT_FALSE(app->CommandLineTaskDone()) << "the program ends with a failure status";
    ASSERT_EQ(dialogs.Requests().size(), 1u) << Said();
    EXPECT_EQ(dialogs.Requests()[0].title, "Kelumi");
    EXPECT_NE(dialogs.Requests()[0].text.find(missing), std::string::npos)
        << dialogs.Requests()[0].text;
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(StartUpTest, WithoutASoundDeviceTwoMessagesAndNoMainWindow)
{
    // Set before Launch, because the device is opened during start-up.
    SetSoundOutputForTest(SoundOutputForTest::Missing);
    EXPECT_FALSE(Launch());
    EXPECT_FALSE(app->CommandLineTaskDone()) << "the program ends with a failure status";
    ASSERT_EQ(dialogs.Requests().size(), 2u) << Said();
    EXPECT_EQ(dialogs.Requests()[0].title, "Kelumi");
    EXPECT_EQ(dialogs.Requests()[0].text, "Error initializing DirectSound!");
    // The low four bits of a message box style hold its button set. The mask drops the icon bits,
    // so an OK box with an icon still compares equal to MB_OK.
    EXPECT_EQ(dialogs.Requests()[0].style & 0x0F, MB_OK);
    EXPECT_EQ(dialogs.Requests()[1].title, "Kelumi");
    EXPECT_EQ(dialogs.Requests()[1].text, "Failed to create empty document.");
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    // The list includes hidden top-level widgets, so each is asked whether it is visible.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << "no window is shown";
}

TEST_F(StartUpTest, SwitchesWithNothingToDoEndTheProgramAsDoneAndAMissingPrintFileAsFailed)
{
    for (const char* done : {"/dde", "/Register", "-Unregister"}) {
        EXPECT_FALSE(Launch({done})) << done;
        EXPECT_TRUE(app->CommandLineTaskDone()) << done;
        EXPECT_EQ(app->m_pMainWnd, nullptr) << done;
        // Dropped before the next switch, so no state of one run reaches the following one.
        app.reset();
    }
    EXPECT_FALSE(Launch({"/p", std::string(KELUMI_BINARY_DIR) + "/tests/no such file.tun"}));
    EXPECT_FALSE(app->CommandLineTaskDone()) << "a print that could not open its file failed";
    EXPECT_EQ(dialogs.Requests().size(), 1u) << "only the open-failure message: " << Said();
}

// The program lists the tunes beside itself: these give it a folder of its own holding the
// given tune files.
class TunesBesideTheProgram : public StartUpTest {
protected:
    // Writes one small file per title into the Tunes folder. The tests call it before Launch, so
    // the files are there when the program starts.
    void GiveTunes(const std::vector<std::string>& titles)
    {
        const std::filesystem::path tunes = m_programFolder.Path() / "Tunes";
        std::filesystem::create_directories(tunes);
        // The length is passed explicitly because the data contains zero bytes, the first of which
        // would end it if it were written as a C string.
        for (const std::string& title : titles)
            std::ofstream(tunes / (title + ".tun"), std::ios::binary)
                .write("\0\0\0\0\xE8\x03\0\0", 8);
    }
    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it spans
    // the whole life of the program under test.
    OwnProgramFolder m_programFolder{"start-up-tunes"};
};

TEST_F(TunesBesideTheProgram, NoTunesFolderLeavesOnlyTheSeparators)
{
    ASSERT_FALSE(std::filesystem::exists(GetProgramFolder() + "Tunes"));
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Popup(2, 0), std::vector<std::string>{"----"});
    EXPECT_EQ(Popup(2, 1), std::vector<std::string>{"----"});
}

TEST_F(TunesBesideTheProgram, FiveTunesAreListedInBothPopupsAndEveryItemIsEnabled)
{
    // Given out of order on purpose: the lists must come out sorted, and ids follow the sorted
    // place. C is third, so it is 1002 in one pop-up and 2002 in the other.
    GiveTunes({"E", "C", "A", "D", "B"});
    ASSERT_TRUE(Launch());
    EXPECT_EQ(Popup(2, 0),
              (std::vector<std::string>{"A=1000", "B=1001", "C=1002", "D=1003", "E=1004", "----"}));
    EXPECT_EQ(Popup(2, 1),
              (std::vector<std::string>{"A=2000", "B=2001", "C=2002", "D=2003", "E=2004", "----"}));
}

// Each popup keeps to its own thousand of commands: the 1001st tune is not listed.
TEST_F(TunesBesideTheProgram, APopupListsAtMostAThousandTunes)
{
    std::vector<std::string> titles;
    // The bound is inclusive: 0 to 1000 makes 1001 titles, one more than fits.
    for (int i = 0; i <= 1000; ++i) {
        char title[8];
        // Zero padding makes name order equal number order; unpadded, "t10" would sort before
        // "t2". The longest title, "t1000", takes six of the eight bytes with its terminator.
        std::snprintf(title, sizeof title, "t%04d", i);
        titles.push_back(title);
    }
    GiveTunes(titles);
    ASSERT_TRUE(Launch());
    const std::vector<std::string> play = Popup(2, 0);
    const std::vector<std::string> learn = Popup(2, 1);
    // A thousand tunes plus the separator. These are ASSERTs because the checks below index up to
    // 999.
    ASSERT_EQ(play.size(), 1001u);
    ASSERT_EQ(learn.size(), 1001u);
    // The last tune gets 1000 + 999 = 1999. One more would be 2000, which is already the first
    // command of the other pop-up.
    EXPECT_EQ(play[999], "t0999=1999");
    EXPECT_EQ(learn[0], "t0000=2000");
    EXPECT_EQ(learn[999], "t0999=2999");
}

}  // namespace
