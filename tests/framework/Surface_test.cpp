// Window surfaces: drawing through GetDC lands in the surface at once without composing the
// window anew; Invalidate with UpdateWindow composes it with OnDraw exactly once, now.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "platform/framework/Framework.h"
#include "platform/framework/MessagePump.h"

namespace {

constexpr COLORREF kComposed = RGB(10, 20, 30);
constexpr COLORREF kDrawn = RGB(200, 100, 50);

class PaintingView : public CView {
public:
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
    const std::uint32_t value =
        pixels.bits[static_cast<std::size_t>(y) * (pixels.strideBytes / 4) + static_cast<std::size_t>(x)];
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
    const Bitmap32View pixels = GetBitmapPixels(view->GetSurface());
    EXPECT_EQ(pixels.width, 64);
    EXPECT_EQ(pixels.height, 48);
    EXPECT_EQ(SurfacePixel(*view, 63, 47), kComposed);
    view->DestroyWindow();
}

} // namespace

namespace {

TEST(Surface, AWindowUncoveredOnTheScreenComposesItsViewsAnew)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    auto* view = new PaintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, AFX_IDW_PANE_FIRST));
    frame->ShowWindow(SW_SHOW);
    view->UpdateWindow();
    const int before = view->draws;
    view->UpdateWindow();
    EXPECT_EQ(view->draws, before) << "nothing to compose";

    QWindow* window = frame->GetWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window->isExposed());
    view->UpdateWindow();
    const int shown = view->draws;
    QExposeEvent exposed(QRegion(0, 0, 200, 100));
    MessagePump::Deliver(window, &exposed, [](QObject*, QEvent*) { return true; });
    view->UpdateWindow();
    EXPECT_EQ(view->draws, shown + 1);
    frame->DestroyWindow();
}

} // namespace
