// Window surfaces: drawing through GetDC lands in the surface at once without composing the
// window anew and presents just the part it changed; Invalidate with UpdateWindow composes it
// with OnDraw exactly once, now.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/framework/MessagePump.h"

namespace {

// Checks how a view's surface bitmap changes: through OnDraw when an invalidated view is updated,
// or directly through a device context. PaintingView fills its client area with kComposed and
// counts its OnDraw calls, while the tests draw in other colours, so one pixel and the counter
// together tell which path ran. The fixture tests go further and compare three things: the regions
// Qt was asked to paint, the pixels grabbed from the screen, and the surface itself. Those
// comparisons need a shown and exposed top-level window, so they wait for exposure first.
constexpr COLORREF kComposed = RGB(10, 20, 30);
constexpr COLORREF kDrawn = RGB(200, 100, 50);

class PaintingView : public CView {
public:
    // Covers the whole client area, so one composition wipes out whatever was drawn through a
    // context before it.
    void OnDraw(CDC* dc) override
    {
        ++draws;
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(client, kComposed);
    }
    int draws = 0;
};

COLORREF SurfacePixel(CWnd& wnd, int x, int y)
{
    const Bitmap32View pixels = GetBitmapPixels(wnd.GetSurface());
    // The stride is in bytes and pixels are 32 bits wide, so dividing by 4 gives the row step in
    // pixels, which need not equal the width.
    const std::uint32_t value = pixels.bits[static_cast<std::size_t>(y) * (pixels.strideBytes / 4) +
                                            static_cast<std::size_t>(x)];
    // The surface keeps red in bits 16 to 23 and blue in the lowest byte, while COLORREF has red
    // lowest. kDrawn is stored with C86432 in its low 24 bits and comes back as RGB(200, 100, 50).
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

TEST(Surface, WindowDrawingStaysUntilTheNextRepaintWhichComposesAnew)
{
    auto* view = new PaintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, 0, CRect(0, 0, 40, 30), nullptr, 0));

    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(SurfacePixel(*view, 5, 5), kComposed);

    CDC* dc = view->GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(0, 0, 10, 10, kDrawn);
    EXPECT_EQ(view->ReleaseDC(dc), 1);
    EXPECT_EQ(SurfacePixel(*view, 5, 5), kDrawn);
    EXPECT_EQ(view->draws, 1) << "drawing on the window composes nothing";

    view->UpdateWindow();
    EXPECT_EQ(view->draws, 1) << "nothing was invalidated";

    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(view->draws, 2);
    EXPECT_EQ(SurfacePixel(*view, 5, 5), kComposed);
    view->DestroyWindow();
}

TEST(Surface, TheSurfaceFollowsTheClientSize)
{
    auto* view = new PaintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, 0, CRect(0, 0, 40, 30), nullptr, 0));
    const Bitmap32View before = GetBitmapPixels(view->GetSurface());
    EXPECT_EQ(before.width, 40);
    EXPECT_EQ(before.height, 30);
    view->MoveWindow(0, 0, 64, 48, TRUE);
    view->UpdateWindow();
    // Fetched again because the earlier view describes the surface as it was before the move.
    const Bitmap32View pixels = GetBitmapPixels(view->GetSurface());
    EXPECT_EQ(pixels.width, 64);
    EXPECT_EQ(pixels.height, 48);
    // The last pixel of the 64 x 48 area lies outside the old 40 x 30 one, so it only matches if
    // the composition reached the new size.
    EXPECT_EQ(SurfacePixel(*view, 63, 47), kComposed);
    view->DestroyWindow();
}

}  // namespace

namespace {

TEST(Surface, AWindowUncoveredOnTheScreenComposesItsViewsAnew)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr));
    auto* view = new PaintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame,
                             AFX_IDW_PANE_FIRST));
    frame->ShowWindow(SW_SHOW);
    view->UpdateWindow();
    const int before = view->draws;
    view->UpdateWindow();
    EXPECT_EQ(view->draws, before) << "nothing to compose";

    QWindow* window = frame->GetWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    QElapsedTimer waited;
    waited.start();
    // Exposure arrives through the event loop, so events are pumped until it does, with a limit of
    // about five seconds to keep a failing run from hanging.
    while (!window->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window->isExposed());
    // Composes anything the real exposure left pending, so the count taken next can only grow
    // through the event delivered by hand.
    view->UpdateWindow();
    const int shown = view->draws;
    QExposeEvent exposed(QRegion(0, 0, 200, 100));
    // The callback does nothing with the event and returns true, so the extra OnDraw has to come
    // from what Deliver itself does with an expose event.
    MessagePump::Deliver(window, &exposed, [](QObject*, QEvent*) { return true; });
    view->UpdateWindow();
    EXPECT_EQ(view->draws, shown + 1);
    frame->DestroyWindow();
}

}  // namespace

namespace {

// The areas a widget is asked to paint, in the order asked.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false lets the event travel on, so the widget still paints while being
        // recorded.
        return false;
    }
    std::vector<QRegion> painted;
};

// Returns quietly on timeout as well, so the caller has to check isExposed() afterwards.
void WaitUntilExposed(QWindow* window)
{
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The view's part of what its top-level window shows on the screen.
QImage ShownOnScreen(QWidget* view)
{
    QWidget* top = view->window();
    const QImage window =
        top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return window.copy(QRect(view->mapTo(top, QPoint(0, 0)), view->size()));
}

QImage SurfaceImage(CWnd& wnd)
{
    const Bitmap32View pixels = GetBitmapPixels(wnd.GetSurface());
    // This QImage constructor only wraps the surface's memory; copy() gives the result its own
    // pixels, independent of later drawing.
    return QImage(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                  pixels.strideBytes, QImage::Format_RGB32)
        .copy();
}

class PresentingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr));
        view = new PaintingView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                                 frame, AFX_IDW_PANE_FIRST));
        frame->ShowWindow(SW_SHOW);
        WaitUntilExposed(frame->GetWidget()->windowHandle());
        ASSERT_TRUE(frame->GetWidget()->windowHandle()->isExposed());
        view->Invalidate(FALSE);
        view->UpdateWindow();
        // Installed last, so the paints caused by showing and first composing the window are not
        // recorded.
        view->GetWidget()->installEventFilter(&recorder);
    }
    void TearDown() override { frame->DestroyWindow(); }

    CFrameWnd* frame = nullptr;
    PaintingView* view = nullptr;
    PaintRecorder recorder;
};

TEST_F(PresentingTest, DrawingOnTheWindowPresentsOnlyWhatItChangedAndTheScreenShowsTheSurface)
{
    CBitmap source;
    source.CreateCompatibleBitmap(nullptr, 16, 16);
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(nullptr);
    CBitmap* oldSource = sourceDC.SelectObject(&source);
    sourceDC.FillSolidRect(0, 0, 16, 16, RGB(0, 160, 90));
    sourceDC.FillSolidRect(4, 4, 8, 8, RGB(250, 240, 0));
    CBitmap mask;
    // One 16-bit word per row, with the eight mask pixels in its low byte: 0x00F0 sets the left
    // four, 0x000F the right four.
    const std::uint16_t rows[8] = {0x00FF, 0x00FF, 0x00F0, 0x00F0, 0x000F, 0x000F, 0x0000, 0x00FF};
    ASSERT_TRUE(mask.CreateBitmap(8, 8, 1, 1, rows));
    CBrush fill(RGB(120, 0, 200));

    struct Case {
        std::string what;
        std::function<void(CDC&)> draw;
        QRect presented;
    };
    // The cases run in order on one surface, and the last depends on the first. Expected areas are
    // clipped to the 200 x 100 client: the corner fill spans 190 to 220 across but shows 10
    // columns, and the copy starting at x = -4 keeps 16 - 4 = 12.
    const std::vector<Case> cases = {
        {"a fill inside", [](CDC& dc) { dc.FillSolidRect(10, 5, 20, 8, kDrawn); },
         QRect(10, 5, 20, 8)},
        {"a fill over the corner", [](CDC& dc) { dc.FillSolidRect(190, 90, 30, 30, kDrawn); },
         QRect(190, 90, 10, 10)},
        {"a copy over the left edge",
         [&](CDC& dc) { dc.BitBlt(-4, 50, 16, 16, &sourceDC, 0, 0, SRCCOPY); },
         QRect(0, 50, 12, 16)},
        {"a stretch",
         [&](CDC& dc) { dc.StretchBlt(100, 20, 24, 12, &sourceDC, 2, 2, 8, 8, SRCCOPY); },
         QRect(100, 20, 24, 12)},
        {"a masked copy",
         [&](CDC& dc) {
             // Set mask bits keep the destination and clear ones take the source. Rows 0, 1 and 7
             // therefore stay as they were, yet the whole 8 x 8 target is expected to be
             // presented.
             dc.MaskBlt(60, 60, 8, 8, &sourceDC, 4, 4, mask, 0, 0, MAKEROP4(DSTCOPY, SRCCOPY));
         },
         QRect(60, 60, 8, 8)},
        {"a fill of the box drawn first",
         [&](CDC& dc) {
             dc.SelectObject(&fill);
             // The start (15, 7) lies in the first case's box, which no later case touched, so the
             // fill stops at that box's edges.
             dc.ExtFloodFill(15, 7, kDrawn, FLOODFILLSURFACE);
         },
         QRect(10, 5, 20, 8)},
    };
    const int composed = view->draws;
    CClientDC dc(view);
    for (const Case& c : cases) {
        recorder.painted.clear();
        c.draw(dc);
        // No events are processed between drawing and this check, and the context is still held,
        // so each operation must present by itself, in exactly one paint.
        EXPECT_EQ(recorder.painted, std::vector<QRegion>{QRegion(c.presented)}) << c.what;
        EXPECT_EQ(ShownOnScreen(view->GetWidget()), SurfaceImage(*view)) << c.what;
    }
    EXPECT_EQ(view->draws, composed) << "drawing on the window composes nothing";
    sourceDC.SelectObject(oldSource);
}

TEST_F(PresentingTest, ARepaintPresentsTheWholeWindow)
{
    // The temporary context is gone at the end of this statement, so the paint it caused is
    // cleared below and only the repaint is counted.
    CClientDC(view).FillSolidRect(0, 0, 50, 50, kDrawn);
    recorder.painted.clear();
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(recorder.painted, std::vector<QRegion>{QRegion(0, 0, 200, 100)});
    EXPECT_EQ(ShownOnScreen(view->GetWidget()), SurfaceImage(*view));
    EXPECT_EQ(SurfaceImage(*view).pixel(5, 5), QColor(10, 20, 30).rgb()) << "composed anew";
}

// A bitmap of the client's size comes onto the window whole, and the surface it replaces goes to
// the caller with its pixels; a bitmap of another size, or one offered while a context from GetDC
// draws into the surface, changes nothing.
TEST(Surface, ABitmapOfTheSameSizeTradesPlacesWithTheSurface)
{
    auto* view = new PaintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, 0, CRect(0, 0, 40, 30), nullptr, 0));
    view->Invalidate(FALSE);
    view->UpdateWindow();
    const HBITMAP composed = view->GetSurface();

    CBitmap other;
    ASSERT_TRUE(other.CreateCompatibleBitmap(nullptr, 40, 30));
    // Kept now because a successful trade makes the CBitmap hold the former surface's handle
    // instead.
    const HBITMAP offered = other;
    CDC* dc = view->GetDC();
    EXPECT_FALSE(view->TradeSurface(other)) << "while a context draws into the surface";
    view->ReleaseDC(dc);
    CBitmap wrongSize;
    ASSERT_TRUE(wrongSize.CreateCompatibleBitmap(nullptr, 41, 30));
    EXPECT_FALSE(view->TradeSurface(wrongSize));
    EXPECT_EQ(view->GetSurface(), composed);

    ASSERT_TRUE(view->TradeSurface(other));
    EXPECT_EQ(view->GetSurface(), offered);
    EXPECT_EQ(static_cast<HBITMAP>(other), composed);
    // Black comes from the offered bitmap, which was never drawn on; a recomposed surface would
    // show kComposed here.
    EXPECT_EQ(SurfacePixel(*view, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(view->draws, 1) << "the trade composes nothing";
    view->DestroyWindow();
}

}  // namespace
