// The road of one note through the whole program: the application starts its frame and view, the
// child presses F5, and E sounds and appears on the keyboard, on the staff and as its shape.
#include <QCoreApplication>
#include <QWidget>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "app/KelumiApp.h"
#include "imaging/NoteTables.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/View.h"
#include "res/EmbeddedResources.h"
#include "res/ProgramResources.h"
#include "tests/support/DialogRecorder.h"
#include "tests/view/fixtures/ViewArtwork.h"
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

TEST(NoteInFrame, F5SoundsEAndShowsItsKeyStaffNoteAndShape)
{
    DialogRecorder dialogs;
    view_fixtures::WriteSounds();
    RegisterProgramResources();
    view_fixtures::RegisterArtwork(EmbeddedBitmaps());
    SetScreenMetricsForTest(1024, 768);

    CKelumiApp app;
    app.SetArguments({"/Embedding"});  // no splash to take the first key
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CKelumiView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_activeSounds.IsEmpty());

    // F5 as the message loop delivers it: through the hooks, then to the view.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    MessagePump::Deliver(view->GetWidget(), &f5,
                         [](QObject* receiver, QEvent* event) {
                             return QCoreApplication::sendEvent(receiver, event);
                         });

    EXPECT_EQ(view->m_selectedNote, 4);
    ASSERT_EQ(view->m_activeSounds.GetSize(), 1);
    EXPECT_TRUE(view->m_activeSounds[0].IsPlaying());
    EXPECT_EQ(view->m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(4));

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
    EXPECT_TRUE(dialogs.Requests().empty());

    app.CloseAllDocuments();
    SetScreenMetricsForTest(0, 0);
}

} // namespace
