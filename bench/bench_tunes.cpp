// Loading tune files: a tune of ten million events (80 MB), and one tenth of it to show that the
// cost grows in step with the file, beside the floor: reading the same file whole into memory
// with the C library. A loader that is linear in the file's length stays a small factor above
// the floor at both sizes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "platform/core/Dialogs.h"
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
    SetDialogHandler([](DialogRequest& request) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        std::abort();
        return IDOK;
    });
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

}  // namespace

BENCHMARK_MAIN();
