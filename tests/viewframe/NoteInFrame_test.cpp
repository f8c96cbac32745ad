// The road of one note through the whole program: the application starts its frame and view, the
// child presses F5, and E sounds and appears on the keyboard, on the staff and as its shape.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/KelumiApp.h"
#include "app/MainFrame.h"
#include "catalog/TuneFolders.h"
#include "imaging/NoteTables.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/framework/Menu.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/View.h"
#include "res/EmbeddedResources.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/PdfPrinting.h"
#include "tests/view/fixtures/ViewArtwork.h"
#include "tests/view/fixtures/ViewHarness.h"
#include "tests/view/fixtures/ViewMembers.h"
#include "tunes/TuneFile.h"
#include "view/KelumiView.h"
#include "view/ScreenLayout.h"

namespace {

using view_fixtures::ColourOf;

COLORREF PixelAt(const Bitmap32View& pixels, POINT p)
{
    const auto* row = reinterpret_cast<const std::uint8_t*>(pixels.bits) + p.y * pixels.strideBytes;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[p.x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The program as it starts: its frame, toolbar, status bar and view, the stand-in pictures of
// the view's tests in place of the notes' and scenes' artwork, and no splash window.
class NoteInFrame : public testing::Test {
protected:
    void SetUp() override
    {
        view_fixtures::WriteSounds();
        RegisterProgramResources();
        view_fixtures::RegisterArtwork(EmbeddedBitmaps());
        SetScreenMetricsForTest(1024, 768);
        m_app.SetArguments({"/Embedding"});  // no splash to take the first key
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CKelumiView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        m_app.CloseAllDocuments();
        SetScreenMetricsForTest(0, 0);
    }
    ViewMembers Members() const { return ViewMembers(*m_view); }

    DialogRecorder m_dialogs;
    CKelumiApp m_app;
    CFrameWnd* m_frame = nullptr;
    CKelumiView* m_view = nullptr;
};

TEST_F(NoteInFrame, F5SoundsEAndShowsItsKeyStaffNoteAndShape)
{
    CKelumiView* view = m_view;
    ASSERT_TRUE(Members().m_activeSounds.IsEmpty());

    // F5 as the message loop delivers it: through the hooks, then to the view.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    MessagePump::Deliver(view->GetWidget(), &f5, [](QObject* receiver, QEvent* event) {
        return QCoreApplication::sendEvent(receiver, event);
    });

    EXPECT_EQ(Members().m_selectedNote, 4);
    ASSERT_EQ(Members().m_activeSounds.GetSize(), 1);
    EXPECT_TRUE(Members().m_activeSounds[0].IsPlaying());
    EXPECT_EQ(Members().m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(4));

    // Where E's pictures lie in this view's client area.
    CRect client;
    view->GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    using namespace screen_layout;
    const POINT keyboard = KeyboardOrigin(cw, ch, 156, 131);
    const POINT staff = StaffOrigin(cw, ch, 276, 128);
    const POINT shape = ShapeOrigin(cw, ch, 131, 512, 512);
    const Bitmap32View pixels = GetBitmapPixels(view->GetSurface());
    ASSERT_EQ(pixels.width, cw);
    EXPECT_EQ(PixelAt(pixels, {keyboard.x + 78, keyboard.y + 65}), ColourOf(KeyboardBitmapIds[5]));
    EXPECT_EQ(PixelAt(pixels, {staff.x + 138, staff.y + 64}), ColourOf(StaffBitmapIds[5]));
    EXPECT_EQ(PixelAt(pixels, {shape.x + 256, shape.y + 256}), ColourOf(ShapeBitmapIds[4]));
    // Around the shape's block its ground is transparent: the seascape shows.
    EXPECT_EQ(PixelAt(pixels, {shape.x + 10, shape.y + 256}), ColourOf(148));
    EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(NoteInFrame, ANoteButtonReachesTheViewThroughTheFrame)
{
    m_frame->SendMessage(WM_COMMAND, ID_NOTE_G, 0);
    EXPECT_EQ(Members().m_selectedNote, 7);
    ASSERT_EQ(Members().m_activeSounds.GetSize(), 1);
    EXPECT_EQ(Members().m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(7));
}

// The toolbar shows the note pressed before the note's work blocks the program: here during the
// first pause of a right guess's praise, with no idle time in between.
TEST_F(NoteInFrame, TheNotesButtonIsCheckedBeforeItsWorkBlocks)
{
    auto* frame = dynamic_cast<CMainFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    QToolButton* g = nullptr;
    for (int i = 0; i < frame->m_toolBar.GetCount(); ++i)
        if (frame->m_toolBar.GetItemID(i) == ID_NOTE_G)
            g = frame->m_toolBar.GetButton(i);
    ASSERT_NE(g, nullptr);

    TestClock clock;
    TestRandom random({7 * 2731});  // G
    m_frame->SendMessage(WM_COMMAND, ID_NOTES_GUESS, 0);
    ASSERT_EQ(Members().m_guess.target, 7);
    ASSERT_FALSE(g->isChecked());
    std::vector<bool> checkedWhileBlocked;
    clock.m_onSleep = [&](int) { checkedWhileBlocked.push_back(g->isChecked()); };
    m_frame->SendMessage(WM_COMMAND, ID_NOTE_G, 0);
    EXPECT_EQ(checkedWhileBlocked, (std::vector<bool>{true, true}));
}

// Play and Tunes > Play show the toolbar of the playing tune (Stop enabled) before the first
// event's pause holds the program, with no idle time in between.
TEST_F(NoteInFrame, StopIsEnabledBeforeATunesFirstPauseHoldsTheProgram)
{
    auto* frame = dynamic_cast<CMainFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    QToolButton* stop = nullptr;
    for (int i = 0; i < frame->m_toolBar.GetCount(); ++i)
        if (frame->m_toolBar.GetItemID(i) == ID_STOP)
            stop = frame->m_toolBar.GetButton(i);
    ASSERT_NE(stop, nullptr);

    // A tune of the Tunes folder, listed as the view's first as the initial update would have.
    const std::string title = "toolbar-" + std::to_string(::getpid());
    const std::string folder = TunesFolderForChanges(CurrentTuneFolders());
    std::filesystem::create_directories(folder);
    const std::string tuneFile = folder + title + ".tun";
    Tune tune;
    tune.Add(TuneEvent{4, 400});
    tune.Add(TuneEvent{7, 0});
    ASSERT_TRUE(SaveTuneFile(tuneFile, tune));

    struct Start {
        const char* name;
        std::function<void(CFrameWnd*, CKelumiView*, TestClock&)> arrange;
        UINT command;
    };
    const Start starts[] = {
        {"Play replays a recording",
         [](CFrameWnd* f, CKelumiView*, TestClock& clock) {
             f->SendMessage(WM_COMMAND, ID_TUNE_RECORD, 0);
             f->SendMessage(WM_COMMAND, ID_NOTE_C, 0);
             clock.Advance(300);
             f->SendMessage(WM_COMMAND, ID_NOTE_E, 0);
             f->SendMessage(WM_COMMAND, ID_TUNE_RECORD, 0);
         },
         ID_PLAY},
        {"Tunes > Play",
         [title](CFrameWnd*, CKelumiView* v, TestClock&) { ViewMembers(*v).m_tuneNames = {title}; },
         ID_TUNE_PLAY_FIRST},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        TestClock clock;
        start.arrange(m_frame, m_view, clock);
        frame->UpdateControlBars();
        ASSERT_FALSE(stop->isEnabled()) << "nothing plays yet";
        std::vector<bool> enabledWhileBlocked;
        clock.m_onSleep = [&](int) { enabledWhileBlocked.push_back(stop->isEnabled()); };
        m_frame->SendMessage(WM_COMMAND, start.command, 0);
        ASSERT_FALSE(enabledWhileBlocked.empty()) << "the first event pauses";
        EXPECT_TRUE(enabledWhileBlocked.front());
        clock.m_onSleep = nullptr;
        m_frame->SendMessage(WM_COMMAND, ID_STOP, 0);
    }
    std::filesystem::remove(tuneFile);
}

// Every message the view takes from the queue runs the activity's step first: after a right
// guess, the next key's message has the new note chosen before the key itself is handled.
TEST_F(NoteInFrame, TheNextMessageChoosesTheNextNoteBeforeItsKeyIsHandled)
{
    TestClock clock;
    TestRandom random({7 * 2731, 2 * 2731});  // G, then D
    m_frame->SendMessage(WM_COMMAND, ID_NOTES_GUESS, 0);
    m_frame->SendMessage(WM_COMMAND, ID_NOTE_G, 0);
    ASSERT_EQ(Members().m_phase, PhaseAdvance);
    ASSERT_EQ(clock.m_sleeps.size(), 2u);

    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    MessagePump::Deliver(m_view->GetWidget(), &f3, [](QObject* receiver, QEvent* event) {
        return QCoreApplication::sendEvent(receiver, event);
    });
    EXPECT_EQ(Members().m_guess.target, 2);
    // D was chosen and presented, then F3 answered it right: praised, and the next step pending.
    EXPECT_EQ(clock.m_sleeps.size(), 4u);
    EXPECT_EQ(Members().m_phase, PhaseAdvance);
    EXPECT_EQ(Members().m_activeSounds.GetSize(), 4);
}

// A pop-up menu takes its checks from the view as it opens, run-time picture items included.
TEST_F(NoteInFrame, MenusShowTheActivityAsTheyOpen)
{
    CMenu* bar = m_frame->GetMenu();
    ASSERT_NE(bar, nullptr);
    CMenu* notes = bar->GetSubMenu(1);
    CMenu* show = bar->GetSubMenu(4) ? bar->GetSubMenu(4)->GetSubMenu(0) : nullptr;
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(show, nullptr);
    auto open = [](CMenu* menu) { Q_EMIT qobject_cast<QMenu*>(menu->GetWidget())->aboutToShow(); };
    auto checked = [](CMenu* menu, UINT id) {
        return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };

    open(notes);
    EXPECT_TRUE(checked(notes, ID_NOTES_PLAY));
    m_frame->SendMessage(WM_COMMAND, ID_PICTURE_SHOW_FIRST + 1, 0);
    open(notes);
    open(show);
    EXPECT_FALSE(checked(notes, ID_NOTES_PLAY));
    EXPECT_TRUE(checked(show, ID_PICTURE_SHOW_FIRST + 1));
    EXPECT_FALSE(checked(show, ID_PICTURE_SHOW_FIRST));
}

TEST_F(NoteInFrame, PrintingPutsTheScreenOnOnePageOfAPdfFile)
{
    PdfPrinting printing("screen", 100);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    printing.Stop();
    EXPECT_EQ(printing.Asked(), std::vector<DialogKind>{DialogKind::Print});
    ASSERT_TRUE(std::filesystem::exists(printing.Pdf()));
    // A page carrying the screen's picture, far more than an empty page's few hundred bytes.
    EXPECT_GT(std::filesystem::file_size(printing.Pdf()), 20000u);
}

}  // namespace
