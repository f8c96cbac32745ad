// A MIDI note-on in the running program, from the moment its bytes are handed to the platform
// layer (as the MIDI system's thread hands them on) to the start of its sound (alSourcePlay):
// the program's frame and view, the splash closed, the message loop taking the note through the
// message pump and its hooks, the view folding it, the note command checking its toolbar button,
// and a duplicate of the note's kept sound started. A thread of its own plays the notes, one every
// 50 ms, while the user-interface thread runs the loop, so the wake-up of the loop is counted too.
// Reported: the median, the 90th and 99th percentiles and the longest, in microseconds, and apart
// from them the median and longest of the first press of each of the twelve notes, which reads
// the note's file. The aim is a p99 under 1 ms, far inside what a child can hear.
#include <dlfcn.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/KelumiApp.h"
#include "app/SplashWnd.h"
#include "bench/ProgramSounds.h"
#include "catalog/ProgramFolder.h"
#include "platform/core/Dialogs.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"
#include "platform/gdi/ScreenMetrics.h"
#include "res/ProgramResources.h"
#include "tests/view/fixtures/ViewMembers.h"
#include "view/KelumiView.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_mutex;
std::condition_variable g_started;
bool g_armed = false;
Clock::time_point g_soundStart;

}  // namespace

// Every sound the program starts passes here on its way to OpenAL Soft: the moment is noted for
// the note being measured.
extern "C" void alSourcePlay(unsigned int source)
{
    using Play = void (*)(unsigned int);
    static const auto play = reinterpret_cast<Play>(dlsym(RTLD_NEXT, "alSourcePlay"));
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_armed) {
            g_soundStart = Clock::now();
            g_armed = false;
            g_started.notify_all();
        }
    }
    play(source);
}

namespace {

constexpr int kNotes = 300;
constexpr int kNotesOfAVoice = 12;
constexpr auto kBetweenNotes = std::chrono::milliseconds(50);

// The program's QApplication, as the framework makes it: every event passes the message pump.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override
    {
        return MessagePump::Deliver(
            receiver, event, [this](QObject* r, QEvent* e) { return QApplication::notify(r, e); });
    }
};

// Plays the note-on and waits for its sound to start; the time between, or a negative time when
// no sound started within a second.
double NoteToSoundMicroseconds(unsigned char key)
{
    const unsigned char noteOn[] = {0x90, key, 100};
    std::unique_lock<std::mutex> lock(g_mutex);
    g_armed = true;
    const Clock::time_point handedOn = Clock::now();
    MidiInput::Post(noteOn, sizeof noteOn);
    if (!g_started.wait_for(lock, std::chrono::seconds(1), [] { return !g_armed; })) {
        g_armed = false;
        return -1.0;
    }
    return std::chrono::duration<double, std::micro>(g_soundStart - handedOn).count();
}

bool AnyStartedNoSound(const std::vector<double>& latencies)
{
    return std::any_of(latencies.begin(), latencies.end(), [](double t) { return t < 0; });
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

// Whether the program finds its sounds beside it, as an installed program does.
enum class Sounds { Beside, Absent };

// The program started on a 1024 x 768 screen; with its sounds beside it, every box it shows is
// answered at once too, so that a note never waits on one. Null, with the benchmark skipped, when
// the program does not start.
std::unique_ptr<CKelumiApp> StartProgram(benchmark::State& state, Sounds sounds)
{
    RegisterProgramResources();
    SetScreenMetricsForTest(1024, 768);
    if (sounds == Sounds::Beside) {
        ProvideSounds();
        SetDialogHandler([](DialogRequest&) { return IDOK; });
    }
    auto app = std::make_unique<CKelumiApp>();
    if (!app->InitInstance()) {
        state.SkipWithError("the program did not start");
        return nullptr;
    }
    return app;
}

void StopProgram(std::unique_ptr<CKelumiApp> app)
{
    app->CloseAllDocuments();
    app.reset();
    SetScreenMetricsForTest(0, 0);
}

// A key press, which closes the splash as a child's first press does.
void CloseSplash()
{
    MSG press;
    press.message = WM_KEYDOWN;
    CSplashWnd::FilterSplashMessage(&press);
}

void BM_MidiNoteToSound(benchmark::State& state)
{
    auto app = StartProgram(state, Sounds::Beside);
    if (!app)
        return;
    for (auto _ : state) {
        std::vector<double> firstPresses;
        std::vector<double> latencies;
        QEventLoop loop;
        std::thread keyboard([&] {
            // The first note-on only closes the splash and starts nothing.
            const unsigned char first[] = {0x90, 60, 100};
            MidiInput::Post(first, sizeof first);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // The first press of each note reads its file; they are told apart from the presses
            // of a child playing on.
            for (int note = 0; note < kNotesOfAVoice; ++note) {
                firstPresses.push_back(
                    NoteToSoundMicroseconds(static_cast<unsigned char>(48 + note)));
                std::this_thread::sleep_for(kBetweenNotes);
            }
            for (int i = 0; i < kNotes; ++i) {
                latencies.push_back(
                    NoteToSoundMicroseconds(static_cast<unsigned char>(36 + i % 48)));
                std::this_thread::sleep_for(kBetweenNotes);
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        keyboard.join();
        if (AnyStartedNoSound(firstPresses) || AnyStartedNoSound(latencies)) {
            state.SkipWithError("a note-on started no sound");
            break;
        }
        state.SetIterationTime(Percentile(latencies, 0.5) / 1e6);
        state.counters["p50_us"] = Percentile(latencies, 0.5);
        state.counters["p90_us"] = Percentile(latencies, 0.9);
        state.counters["p99_us"] = Percentile(latencies, 0.99);
        state.counters["max_us"] = Percentile(latencies, 1.0);
        state.counters["first_p50_us"] = Percentile(firstPresses, 0.5);
        state.counters["first_max_us"] = Percentile(firstPresses, 1.0);
    }
    StopProgram(std::move(app));
}
BENCHMARK(BM_MidiNoteToSound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same path without the wake-up of the loop: the note-on is posted and taken at once on the
// user-interface thread, with nothing else in the queue.
void BM_MidiNoteToSoundWithoutWakeUp(benchmark::State& state)
{
    auto app = StartProgram(state, Sounds::Beside);
    if (!app)
        return;
    CloseSplash();
    QCoreApplication::processEvents();
    auto* view =
        dynamic_cast<CKelumiView*>(dynamic_cast<CFrameWnd*>(app->m_pMainWnd)->GetActiveView());
    ViewMembers members(*view);
    int key = 36;
    for (auto _ : state) {
        const unsigned char noteOn[] = {0x90, static_cast<unsigned char>(key), 100};
        key = key == 83 ? 36 : key + 1;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            g_armed = true;
        }
        const Clock::time_point handedOn = Clock::now();
        MidiInput::Post(noteOn, sizeof noteOn);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
        state.SetIterationTime(std::chrono::duration<double>(g_soundStart - handedOn).count());
        state.PauseTiming();
        for (std::intptr_t i = 0; i < members.m_activeSounds.GetSize(); ++i) {
            members.m_activeSounds[i].Stop();
            members.m_activeSounds[i].Release();
        }
        members.m_activeSounds.RemoveAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    StopProgram(std::move(app));
}
BENCHMARK(BM_MidiNoteToSoundWithoutWakeUp)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The part of every note, by key or by MIDI, that comes before its sound: the toolbar and the
// status bar take the new note's check and are repainted at once.
void BM_ToolbarRefreshBeforeTheSound(benchmark::State& state)
{
    auto app = StartProgram(state, Sounds::Absent);
    if (!app)
        return;
    CloseSplash();
    auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
    auto* view = dynamic_cast<CKelumiView*>(frame->GetActiveView());
    ViewMembers members(*view);
    int note = 0;
    for (auto _ : state) {
        members.m_selectedNote = note;
        note = (note + 1) % 12;
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        frame->UpdateWindow();
    }
    StopProgram(std::move(app));
}
BENCHMARK(BM_ToolbarRefreshBeforeTheSound)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ProgramApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
