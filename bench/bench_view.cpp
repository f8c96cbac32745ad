// The view's hot paths on the program's own artwork and sounds:
//  - a note from key to picture (sound loaded and started, keyboard, staff and shape shown, the
//    frame repainted and the shape drawn onto the window), beside its floor: one copy of a whole
//    frame of the same size to the window; the same note and floor in a window exposed on the
//    screen, where every change is presented through the widget; and the note's pictures drawn
//    with QPainter the way a program that repaints its whole frame would draw them;
//  - a scene change (the background's halftoned frame, blank pictures, ambient loop, repaint),
//    with background sound on and off;
//  - what the message loop pays per message when nothing is pending: the step and the timer;
//  - Picture > Show of the largest drawing, beside its region fills alone.
// A note should reach the screen well inside one frame of a 60 Hz display (16.7 ms).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "bench/ProgramSounds.h"

#include "catalog/ProgramFolder.h"
#include "imaging/NoteTables.h"
#include "platform/core/Dialogs.h"
#include "platform/framework/FrameworkTesting.h"
#include "res/EmbeddedResources.h"
#include "res/Resource.h"
#include "sound/SoundEngine.h"
#include "tests/view/fixtures/ViewHost.h"
#include "view/NotePresentation.h"

namespace {

// Sizes are screens; the view's client takes the whole screen.
void ScreenSizes(benchmark::internal::Benchmark* b)
{
    b->Args({1024, 768});
    b->Args({1920, 1080});
}

// The twelve notes in turn, each shown as asked, an iteration each; the sounds they started are
// let go outside the timing, so that every note finds a free voice.
void PresentNotes(benchmark::State& state, TestView& view, NotePresentation show)
{
    int note = 0;
    for (auto _ : state) {
        view.PresentNote(note, show);
        note = (note + 1) % 12;
        state.PauseTiming();
        ReleaseSounds(view);
        state.ResumeTiming();
    }
}

void BM_NoteToPicture(benchmark::State& state)
{
    ViewHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PresentNotes(state, host.View(), kWholeNote);
}
BENCHMARK(BM_NoteToPicture)->Apply(ScreenSizes)->Unit(benchmark::kMillisecond);

void FillAllRegions(TestView& view)
{
    const PaintingRecord& painting = view.m_drawing.painting;
    for (int k = 0; k < painting.count; ++k)
        view.m_pictureImage.FloodFillAt(painting.points[k], NoteColors[painting.notes[k]]);
}

// The parts of a note at 1920 x 1080, one flag at a time: 1 the sound, 2 keyboard and staff,
// 4 the shape (with its repaint); 6 is the note's pictures without its sound, the peer of
// BM_NoteQPainter.
void BM_NotePart(benchmark::State& state)
{
    ViewHost host(1920, 1080);
    const int part = static_cast<int>(state.range(0));
    PresentNotes(state, host.View(),
                 {.pictures = (part & 2) != 0, .shape = (part & 4) != 0, .sound = (part & 1) != 0});
}
BENCHMARK(BM_NotePart)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// The view's whole frame copied to its window through a window context, an iteration each.
void CopyFrames(benchmark::State& state, TestView& view)
{
    CRect client;
    view.GetClientRect(&client);
    CDC* window = view.GetDC();
    CBitmap frame;
    frame.CreateCompatibleBitmap(window, client.Width(), client.Height());
    CBitmap* previous = view.m_backDC.SelectObject(&frame);
    for (auto _ : state)
        window->BitBlt(0, 0, client.Width(), client.Height(), &view.m_backDC, 0, 0, SRCCOPY);
    view.m_backDC.SelectObject(previous);
    view.ReleaseDC(window);
}

// The floor under any repaint: one frame of the same size copied to the window.
void BM_FullFrameCopy(benchmark::State& state)
{
    ViewHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CopyFrames(state, host.View());
}
BENCHMARK(BM_FullFrameCopy)->Apply(ScreenSizes)->Unit(benchmark::kMillisecond);

// The view's window exposed on the (offscreen) screen, so that every present paints the surface
// into the window's backing store and flushes it, as on a desktop; until it is exposed, Qt skips
// the paint.
void Expose(TestView& view)
{
    QWidget* widget = view.GetWidget();
    for (int i = 0; i < 1000 && !(widget->windowHandle() && widget->windowHandle()->isExposed());
         ++i)
        QApplication::processEvents();
    if (!widget->windowHandle() || !widget->windowHandle()->isExposed())
        std::abort();  // the figures below would measure no present at all
}

// A note in the whole window stack: the surface, the widget and each present.
void BM_NoteInWindow(benchmark::State& state)
{
    ViewHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Expose(host.View());
    PresentNotes(state, host.View(), kWholeNote);
}
BENCHMARK(BM_NoteInWindow)->Apply(ScreenSizes)->Unit(benchmark::kMillisecond);

// Its floor: one whole frame copied to the window through a window context, which presents it.
void BM_FullFrameCopyInWindow(benchmark::State& state)
{
    ViewHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Expose(host.View());
    CopyFrames(state, host.View());
}
BENCHMARK(BM_FullFrameCopyInWindow)->Apply(ScreenSizes)->Unit(benchmark::kMillisecond);

// A picture of the view as Qt draws it: what it shows over pure black, pure black transparent,
// premultiplied as QPainter draws it fastest.
QImage MaskedImage(CPaletteImage& picture)
{
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, picture.m_width, picture.m_height);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    picture.DrawMasked(&dc, 0, 0);
    dc.SelectObject(previous);
    const Bitmap32View pixels = GetBitmapPixels(bitmap);
    QImage image = QImage(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                          pixels.strideBytes, QImage::Format_RGB32)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                line[x] = 0;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pictures of a note as a QPainter program draws them: the whole frame (the scene, the
// note's keyboard and staff) composed in an image and painted onto the window's image, then the
// note's shape painted over it; the very pictures the view shows, at the same places.
void BM_NoteQPainter(benchmark::State& state)
{
    const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
    ViewHost host(cw, ch);
    TestView& view = host.View();
    CDC* reference = view.GetDC();
    struct NotePictures {
        QImage shape, keyboard, staff;
    };
    std::vector<NotePictures> notes;
    for (int note = 0; note < 12; ++note) {
        CPaletteImage shape, keyboard, staff;
        shape.LoadScaled(ShapeBitmapIds[note], reference);
        keyboard.LoadScaled(KeyboardBitmapIds[note + 1], reference);
        staff.LoadScaled(StaffBitmapIds[note + 1], reference);
        notes.push_back({MaskedImage(shape), MaskedImage(keyboard), MaskedImage(staff)});
    }
    view.ReleaseDC(reference);
    QImage scene(cw, ch, QImage::Format_RGB32);
    {
        CBitmap frame;
        frame.CreateCompatibleBitmap(&view.m_backDC, cw, ch);
        CBitmap* previous = view.m_backDC.SelectObject(&frame);
        view.m_backgroundImage.Draw(&view.m_backDC, 0, 0);
        const Bitmap32View pixels = GetBitmapPixels(frame);
        scene = QImage(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                       pixels.strideBytes, QImage::Format_RGB32)
                    .copy();
        view.m_backDC.SelectObject(previous);
    }
    QImage back(cw, ch, QImage::Format_RGB32);
    QImage window(cw, ch, QImage::Format_RGB32);
    int note = 0;
    for (auto _ : state) {
        const NotePictures& p = notes[note];
        {
            QPainter painter(&back);
            painter.drawImage(0, 0, scene);
            painter.drawImage((cw - p.keyboard.width()) / 2, ch - p.keyboard.height() - 16,
                              p.keyboard);
            painter.drawImage(cw - p.staff.width() - 16, ch - p.staff.height() - 16, p.staff);
        }
        QPainter painter(&window);
        painter.drawImage(0, 0, back);
        painter.drawImage((cw - p.shape.width()) / 2,
                          (ch - p.keyboard.height() - p.shape.height()) / 2, p.shape);
        note = (note + 1) % 12;
    }
}
BENCHMARK(BM_NoteQPainter)->Apply(ScreenSizes)->Unit(benchmark::kMillisecond);

// A scene change with background sound on (1), which starts the new scene's ambient loop, and
// off (0), the pictures alone.
void BM_SceneChange(benchmark::State& state)
{
    ViewHost host(1920, 1080);
    host.View().m_ambientEnabled = state.range(0) != 0;
    bool moon = true;
    for (auto _ : state) {
        host.View().SetScene(moon ? IDB_MOONSCAPE : IDB_SEASCAPE);
        moon = !moon;
    }
}
BENCHMARK(BM_SceneChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StepActivityIdle(benchmark::State& state)
{
    ViewHost host(1024, 768);
    for (auto _ : state)
        host.View().StepActivity();
}
BENCHMARK(BM_StepActivityIdle);

void BM_TimerIdle(benchmark::State& state)
{
    ViewHost host(1024, 768);
    for (auto _ : state)
        host.View().OnTimer(2);
}
BENCHMARK(BM_TimerIdle);

void BM_PictureShowSpring(benchmark::State& state)
{
    ViewHost host(1920, 1080);
    for (auto _ : state)
        host.View().OnPictureShow(ID_PICTURE_SHOW_FIRST);
}
BENCHMARK(BM_PictureShowSpring)->Unit(benchmark::kMillisecond);

// The 141 fills of Picture > Show alone, on a freshly loaded drawing each time.
void BM_SpringFillsAlone(benchmark::State& state)
{
    ViewHost host(1920, 1080);
    for (auto _ : state) {
        state.PauseTiming();
        host.View().m_pictureImage.m_resourceId = 0;
        host.View().LoadPicture(0, false, true);
        state.ResumeTiming();
        FillAllRegions(host.View());
    }
}
BENCHMARK(BM_SpringFillsAlone)->Unit(benchmark::kMillisecond);

// The parts of Picture > Show besides the fills: the drawing loaded afresh, and one repaint of a
// frame that holds it.
void BM_SpringLoadAlone(benchmark::State& state)
{
    ViewHost host(1920, 1080);
    for (auto _ : state) {
        host.View().m_pictureImage.m_resourceId = 0;
        host.View().LoadPicture(0, false, true);
    }
}
BENCHMARK(BM_SpringLoadAlone)->Unit(benchmark::kMillisecond);

// One repaint with nothing changed since the last: in free play (scene, keyboard, staff), which
// finds the window already showing the whole frame and copies nothing, and in Picture > Show,
// where the drawing's area is composed and copied at every repaint.
void BM_Repaint(benchmark::State& state)
{
    ViewHost host(1920, 1080);
    TestView& view = host.View();
    if (state.range(0))
        view.OnPictureShow(ID_PICTURE_SHOW_FIRST);
    for (auto _ : state) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
    }
}
BENCHMARK(BM_Repaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithSound(argc, argv, [](DialogRequest&) { return IDOK; });
}
