// The splash and About window in the running program: it opens with the main window unless the
// command line turns it off, shows the title picture centred, and the first key or mouse-button
// press anywhere (the view, a toolbar note button, the menu bar, an F-key, the picture itself)
// only closes it and starts the ambient loop over; moves and timer ticks leave it open. Events
// reach the program through the framework's message pump, as the message loop hands them on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QToolButton>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/KelumiApp.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "platform/core/Runtime.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/framework/MessagePump.h"
#include "platform/gdi/ScreenMetrics.h"
#include "res/EmbeddedResources.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "sound/SoundEngine.h"
#include "tests/app/fixtures/RunningProgram.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/ProgramLoop.h"
#include "tests/support/TestClock.h"
#include "tests/view/fixtures/ViewMembers.h"
#include "view/Activity.h"
#include "view/KelumiView.h"

namespace {

constexpr int kMixRate = 44100;

// What a press must leave alone in the view.
struct ViewState {
    int mode, phase, selectedNote, targetNote, sounds, tuneEvents;
    bool operator==(const ViewState&) const = default;
};

class SplashTest : public RunningProgram {
public:
    void SetUp() override
    {
        RunningProgram::SetUp();
        // The sound device mixes only when a test lets time pass, so loop positions are exact.
        SetSoundOutputForTest(SoundOutputForTest::Loopback);
    }

    void Start(std::vector<std::string> arguments = {})
    {
        ASSERT_TRUE(Launch(std::move(arguments)));
        ASSERT_NE(View(), nullptr);
    }

    QWidget* ViewWidget() const { return View()->GetWidget(); }
    QWidget* SplashWidget() const { return CSplashWnd::GetSplashWindow()->GetWidget(); }

    static void Key(QWidget* receiver, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        Pump(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        Pump(receiver, &release);
    }
    static void Click(QWidget* receiver, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local(at);
        const QPointF global(receiver->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
        Pump(receiver, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                            Qt::NoModifier);
        Pump(receiver, &release);
    }

    // A double-click as the system delivers it: a press, and for the second press a double-click.
    static void DoubleClick(QWidget* receiver, QPoint at)
    {
        Click(receiver, at);
        const QPointF local(at);
        const QPointF global(receiver->mapToGlobal(at));
        QMouseEvent twice(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        Pump(receiver, &twice);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        Pump(receiver, &release);
    }

    ViewState State() const
    {
        const ViewMembers v = Members();
        return {v.m_mode,
                v.m_phase,
                v.m_selectedNote,
                v.m_guess.target,
                static_cast<int>(v.m_activeSounds.GetSize()),
                static_cast<int>(v.m_tunePlaying.tune.GetSize())};
    }

    // Lets the sound device play for a while.
    static void Pass(int milliseconds)
    {
        RenderForTest(g_soundDevice, kMixRate * milliseconds / 1000);
    }
    DWORD AmbientPosition() const
    {
        DWORD position = 0;
        if (Members().m_ambientSound.m_buffer)
            Members().m_ambientSound.m_buffer->GetCurrentPosition(&position, nullptr);
        return position;
    }

    // The pop-ups on screen above the frame: the splash when it is open, nothing otherwise.
    int VisibleOwnedWindows() const
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() && widget->parentWidget() == Frame()->GetWidget();
        return count;
    }

    // The view as it was just before a press.
    ViewState before{};
};

// Centred: the middles of the two rectangles lie within a pixel of each other (odd sizes round).
bool CentredIn(const QRect& inner, const QRect& outer)
{
    const QPoint offset = (inner.topLeft() * 2 + QPoint(inner.width(), inner.height())) -
                          (outer.topLeft() * 2 + QPoint(outer.width(), outer.height()));
    return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
}

TEST_F(SplashTest, OpensWithTheMainWindowUnlessTheCommandLineTurnsItOff)
{
    struct Case {
        std::vector<std::string> arguments;
        bool opens;
    };
    const Case cases[] = {{{}, true}, {{"/Embedding"}, false}, {{"-Automation"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0]);
        Start(c.arguments);
        EXPECT_EQ(CSplashWnd::GetSplashWindow() != nullptr, c.opens);
        EXPECT_EQ(VisibleOwnedWindows(), c.opens ? 1 : 0);
        EXPECT_TRUE(Members().m_ambientSound.IsPlaying()) << "the view's loop plays either way";
        Stop();
        EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr)
            << "closing the program takes the splash along";
    }
    EXPECT_TRUE(dialogs.Requests().empty());
}

TEST_F(SplashTest, ShowsTheWholeTitlePictureCentredOnTheScreenAboveTheFrame)
{
    Start();
    QWidget* splash = SplashWidget();
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(IDB_SPLASH));
    BITMAP size{};
    picture.GetBitmap(&size);
    EXPECT_EQ(splash->size(), QSize(size.bmWidth, size.bmHeight));
    EXPECT_TRUE(splash->isWindow());
    EXPECT_EQ(splash->parentWidget(), Frame()->GetWidget())
        << "owned by the frame, so it stays above it";
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(splash->windowType(), Qt::Popup) << "a popup would grab the mouse and the keyboard";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    // At start-up the frame was not yet on screen.
    EXPECT_TRUE(
        CentredIn(splash->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_NE(splash->pos(), QPoint(0, 0));

    const Bitmap32View shown = GetBitmapPixels(CSplashWnd::GetSplashWindow()->GetSurface());
    const Bitmap32View expected = GetBitmapPixels(picture);
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        const auto* a = reinterpret_cast<const std::uint8_t*>(shown.bits) + y * shown.strideBytes;
        const auto* b =
            reinterpret_cast<const std::uint8_t*>(expected.bits) + y * expected.strideBytes;
        for (int x = 0; x < shown.width; ++x)
            differing += reinterpret_cast<const std::uint32_t*>(a)[x] !=
                         reinterpret_cast<const std::uint32_t*>(b)[x];
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(SplashTest, TheFirstPressOnlyClosesItAndStartsTheAmbientLoopOver)
{
    struct Case {
        const char* press;
        std::function<void(SplashTest&)> make;
    };
    const Case cases[] = {
        {"letter key on the view", [](SplashTest& t) { Key(t.ViewWidget(), Qt::Key_A); }},
        {"F5 on the frame", [](SplashTest& t) { Key(t.Frame()->GetWidget(), Qt::Key_F5); }},
        {"F10, a system key", [](SplashTest& t) { Key(t.ViewWidget(), Qt::Key_F10); }},
        {"click on the drawing in Paint by colour",
         [](SplashTest& t) {
             // Here a click on the view would fill a region and sound the selected note.
             t.Frame()->SendMessage(WM_COMMAND, ID_PAINT_COLOR_FIRST);
             t.Pass(300);
             t.before = t.State();
             Click(t.ViewWidget(), QPoint(500, 300));
         }},
        {"double-click on the drawing in Paint by colour",
         [](SplashTest& t) {
             // Its second press is a double-click, which neither fills nor sounds anything.
             t.Frame()->SendMessage(WM_COMMAND, ID_PAINT_COLOR_FIRST);
             t.Pass(300);
             t.before = t.State();
             DoubleClick(t.ViewWidget(), QPoint(500, 300));
         }},
        {"middle click on the view",
         [](SplashTest& t) { Click(t.ViewWidget(), QPoint(20, 20), Qt::MiddleButton); }},
        {"click on the E button", [](SplashTest& t) { Click(t.Button(ID_NOTE_E), QPoint(5, 5)); }},
        {"click on the menu bar",
         [](SplashTest& t) {
             auto* bar = t.Frame()->GetWidget()->findChild<QMenuBar*>();
             Click(bar, bar->actionGeometry(bar->actions().at(1)).center());
         }},
        {"right click on the picture",
         [](SplashTest& t) { Click(t.SplashWidget(), QPoint(10, 10), Qt::RightButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Start();
        ASSERT_NE(Button(ID_NOTE_E), nullptr);
        Pass(300);
        ASSERT_GT(AmbientPosition(), 0u);
        before = State();
        const std::size_t boxes = dialogs.Requests().size();

        c.make(*this);

        EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
        EXPECT_EQ(VisibleOwnedWindows(), 0);
        EXPECT_TRUE(State() == before) << "the press did something else too";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
        EXPECT_TRUE(Members().m_ambientSound.IsPlaying());
        EXPECT_EQ(AmbientPosition(), 0u) << "the loop starts from the beginning of its file";
        EXPECT_EQ(dialogs.Requests().size(), boxes);

        // The splash is gone: the next press is the child's again.
        Key(ViewWidget(), Qt::Key_F5);
        EXPECT_EQ(Members().m_selectedNote, 4);
        Stop();
    }
}

TEST_F(SplashTest, MovesAndTimerTicksLeaveItOpen)
{
    Start();
    CSplashWnd* splash = CSplashWnd::GetSplashWindow();
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    Pump(ViewWidget(), &move);
    QMouseEvent overPicture(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    Pump(SplashWidget(), &overPicture);
    QTimerEvent tick(1);
    Pump(ViewWidget(), &tick);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    Pump(ViewWidget(), &release);
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), splash);
    EXPECT_EQ(VisibleOwnedWindows(), 1);
}

// What went stale behind the picture is drawn again as the picture goes, not at some later idle
// time: closing repaints the main window at once.
TEST_F(SplashTest, ClosingRepaintsTheMainWindowAtOnce)
{
    Start();
    auto pixel = [this](int x, int y) {
        const Bitmap32View shown = GetBitmapPixels(View()->GetSurface());
        const auto* row = reinterpret_cast<const std::uint8_t*>(shown.bits) + y * shown.strideBytes;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    };
    const std::uint32_t scene = pixel(10, 10);
    // The view's window is scribbled over and waits for its repaint.
    CDC* dc = View()->GetDC();
    dc->FillSolidRect(0, 0, 40, 40, RGB(255, 0, 255));
    View()->ReleaseDC(dc);
    View()->Invalidate(FALSE);
    ASSERT_NE(pixel(10, 10), scene);

    Key(ViewWidget(), Qt::Key_A);

    ASSERT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_EQ(pixel(10, 10), scene);
}

TEST_F(SplashTest, AboutStopsTheAmbientSoundAndShowsThePictureAgainOnce)
{
    Start();
    Key(ViewWidget(), Qt::Key_A);
    ASSERT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    Pass(300);

    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_FALSE(Members().m_ambientSound.IsPlaying());
    ASSERT_NE(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_TRUE(CentredIn(SplashWidget()->frameGeometry(), Frame()->GetWidget()->frameGeometry()))
        << "over the frame";

    CSplashWnd* open = CSplashWnd::GetSplashWindow();
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    CSplashWnd::ShowSplash(Frame());
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), open);
    EXPECT_EQ(VisibleOwnedWindows(), 1);

    Click(ViewWidget(), QPoint(100, 100));
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_TRUE(Members().m_ambientSound.IsPlaying());
    EXPECT_EQ(AmbientPosition(), 0u);
}

TEST_F(SplashTest, WithBackgroundSoundOffClosingStartsNothing)
{
    Start();
    Key(ViewWidget(), Qt::Key_A);
    Frame()->SendMessage(WM_COMMAND, ID_BACKGROUND_SOUND);
    ASSERT_FALSE(Members().m_ambientSound.IsPlaying());
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    ASSERT_NE(CSplashWnd::GetSplashWindow(), nullptr);
    Key(ViewWidget(), Qt::Key_A);
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_FALSE(Members().m_ambientSound.IsPlaying());
}

TEST_F(SplashTest, TurnedOffAboutOnlyStopsTheAmbientSound)
{
    Start({"/Embedding"});
    ASSERT_TRUE(Members().m_ambientSound.IsPlaying());
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_FALSE(Members().m_ambientSound.IsPlaying());
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_EQ(VisibleOwnedWindows(), 0);
    // With no splash to take it, the key is the view's and the loop stays silent.
    Key(ViewWidget(), Qt::Key_F5);
    EXPECT_EQ(Members().m_selectedNote, 4);
    EXPECT_FALSE(Members().m_ambientSound.IsPlaying());
}

TEST_F(SplashTest, WithoutItsPictureNothingIsShownOrSaidAndTheProgramRuns)
{
    std::vector<ResourceBlob> withoutTitle;
    for (const ResourceBlob& blob : EmbeddedBitmaps()) {
        if (blob.id != IDB_SPLASH)
            withoutTitle.push_back(blob);
    }
    RegisterBitmapResources(withoutTitle);
    Start();
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_TRUE(Members().m_ambientSound.IsPlaying()) << "the view's loop plays on";
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_FALSE(Members().m_ambientSound.IsPlaying()) << "About stopped it";
    EXPECT_EQ(VisibleOwnedWindows(), 0);
    EXPECT_TRUE(dialogs.Requests().empty());
    Stop();
    RegisterBitmapResources(EmbeddedBitmaps());
}

TEST_F(SplashTest, ATuneReplayGoesOnBehindTheAboutPicture)
{
    TestClock clock(1000);
    Start();
    Key(ViewWidget(), Qt::Key_A);  // the start-up splash goes
    Frame()->SendMessage(WM_COMMAND, ID_TUNE_RECORD);
    for (int key : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F5}) {
        Key(ViewWidget(), key);
        clock.m_now += 250;
    }
    Frame()->SendMessage(WM_COMMAND, ID_TUNE_RECORD);
    ASSERT_EQ(Members().m_tunePlaying.tune.GetSize(), 3);

    Frame()->SendMessage(WM_COMMAND, ID_PLAY);  // the first note at once
    ASSERT_EQ(Members().m_mode, ReplayTune);
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    ASSERT_NE(CSplashWnd::GetSplashWindow(), nullptr);

    // Each message the view takes from the queue plays the next event, picture or not.
    std::vector<int> progress;
    for (int tick = 0; tick < 3; ++tick) {
        QTimerEvent timer(1);
        Pump(ViewWidget(), &timer);
        progress.push_back(Members().m_tunePlaying.eventIndex);
    }
    EXPECT_EQ(progress, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(Members().m_mode, PlayNotes) << "the replay has ended";
    EXPECT_EQ(clock.m_sleeps, (std::vector<int>{250, 250})) << "with its recorded timing";
    EXPECT_NE(CSplashWnd::GetSplashWindow(), nullptr);
}

}  // namespace
