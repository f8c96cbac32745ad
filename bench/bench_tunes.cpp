// Loading tune files: a tune of ten million events (80 MB), and one tenth of it to show that the
// cost grows in step with the file, beside the floor: reading the same file whole into memory
// with the C library. A loader that is linear in the file's length stays a small factor above
// the floor at both sizes.
//
// Playing a tune of 100 notes on the view with the program's artwork and sounds, in real time:
// with delays of 100 ms, how late each note starts against its ideal time (start + the delays
// before it) and how far the end has drifted; with delays of 0, what one note costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/ProgramSounds.h"

#include "catalog/ProgramFolder.h"
#include "platform/core/Dialogs.h"
#include "res/EmbeddedResources.h"
#include "sound/SoundEngine.h"
#include "tests/view/fixtures/ViewHost.h"
#include "tunes/TuneFile.h"

namespace {

// A file of the given number of events in the system's temporary folder, made once per size.
const std::string& TuneFileOf(std::int64_t events)
{
    static std::string made[2];
    std::string& path = made[events >= 10'000'000 ? 1 : 0];
    if (!path.empty())
        return path;
    path = (std::filesystem::temp_directory_path() /
            ("kelumi-bench-" + std::to_string(::getpid()) + "-" + std::to_string(events) + ".tun"))
               .string();
    Tune tune;
    tune.SetSize(events);
    for (std::int64_t i = 0; i < events; ++i)
        tune[i] = TuneEvent{static_cast<std::int32_t>(i % 12), static_cast<std::int32_t>(i % 1000)};
    SaveTuneFile(path, tune);
    std::atexit([] {
        for (const std::string& file : made)
            if (!file.empty())
                std::remove(file.c_str());
    });
    return path;
}

void BM_LoadTuneFile(benchmark::State& state)
{
    const std::string& path = TuneFileOf(state.range(0));
    Tune tune;
    for (auto _ : state) {
        LoadTuneFile(path, tune);
        benchmark::DoNotOptimize(tune.GetData());
    }
    if (tune.GetSize() != state.range(0))
        state.SkipWithError("the tune did not load whole");
    state.SetBytesProcessed(state.iterations() * state.range(0) * 8);
    state.counters["events"] = static_cast<double>(tune.GetSize());
}
BENCHMARK(BM_LoadTuneFile)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The floor: the whole file into one buffer, nothing decoded.
void BM_ReadFileWithCLibrary(benchmark::State& state)
{
    const std::string& path = TuneFileOf(state.range(0));
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 8;
    for (auto _ : state) {
        std::vector<unsigned char> buffer(bytes);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        const std::size_t got = std::fread(buffer.data(), 1, bytes, file);
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
        if (got != bytes)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadFileWithCLibrary)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

double MsSince(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Arg: the delay of every event in ms.
void BM_PlayedTuneTiming(benchmark::State& state)
{
    constexpr int kEvents = 100;
    const int delay = static_cast<int>(state.range(0));
    ViewHost host(1024, 768);
    TestView& view = host.View();
    double meanLateness = 0, maxLateness = 0, drift = 0, perEvent = 0;
    for (auto _ : state) {
        view.m_tunePlaying.tune.RemoveAll();
        for (int i = 0; i < kEvents; ++i)
            view.m_tunePlaying.tune.Add(TuneEvent{i % 12, delay});
        view.m_mode = PlayTune;
        view.m_phase = PhaseAdvance;
        view.m_tunePlaying.eventIndex = 0;

        std::vector<std::chrono::steady_clock::time_point> starts;
        while (view.m_tunePlaying.eventIndex < kEvents) {
            starts.push_back(std::chrono::steady_clock::now());
            view.StepActivity();
        }
        const auto end = std::chrono::steady_clock::now();

        meanLateness = maxLateness = 0;
        for (int i = 0; i < kEvents; ++i) {
            const double late = MsSince(starts[0], starts[static_cast<std::size_t>(i)]) - i * delay;
            meanLateness += late / kEvents;
            maxLateness = std::max(maxLateness, late);
        }
        drift = MsSince(starts[0], end) - kEvents * delay;
        perEvent = MsSince(starts[0], end) / kEvents;
        state.PauseTiming();
        ReleaseSounds(view);
        state.ResumeTiming();
    }
    state.counters["late_mean_ms"] = meanLateness;
    state.counters["late_max_ms"] = maxLateness;
    state.counters["drift_ms"] = drift;
    state.counters["per_event_ms"] = perEvent;
}
BENCHMARK(BM_PlayedTuneTiming)->Arg(0)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithSound(argc, argv, [](DialogRequest& request) -> int {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        std::abort();
    });
}
