// The sound cost of one key press: a duplicate of the note's kept sound, started (what every press
// of a note pays once the note has been played), beside the first press of a note, which opens its
// WAV file, makes a buffer, copies the samples in and starts it (what every press paid before the
// sounds were kept), and beside the floor of reading the same file with the C library alone; the
// same press when it must first resume an output paused for quiet; and the timer's walk over 50
// sounds in flight. Runs on the silent output, so only the program's own work and the mixer's
// bookkeeping are timed, not a sound card. The presses report their median, 90th and 99th
// percentiles in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Dialogs.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/framework/Array.h"
#include "sound/ActiveSounds.h"
#include "sound/KeptSounds.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundEngine.h"

namespace {

// A shipped note when the media are there, otherwise one of the same shape: 1.3 s of 16-bit mono
// at 22050 Hz.
std::string NoteFile()
{
    std::filesystem::path shipped =
        std::filesystem::path(KELUMI_SOURCE_DIR) / "media/Sounds/English/C.wav";
    if (std::filesystem::exists(shipped))
        return shipped.string();
    std::filesystem::path made = std::filesystem::temp_directory_path() / "kelumi-bench-note.wav";
    const std::uint32_t rate = 22050;
    const std::uint32_t bytes = rate * 13 / 10 * 2;
    std::ofstream out(made, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < bytes / 2; ++i)
        u16(static_cast<std::uint16_t>((i * 37) & 0x3FFF));
    return made.string();
}

struct Engine {
    Engine()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        SetDialogHandler([](DialogRequest&) { return IDOK; });
        if (FAILED(SoundStartup(nullptr)))
            std::abort();
    }
};

void EnsureEngine() { static Engine engine; }

using Clock = std::chrono::steady_clock;

// Times each press on its own, so that the rare slow one shows in the percentiles.
class PressTimes {
public:
    explicit PressTimes(benchmark::State& state) : m_state(state) {}
    ~PressTimes()
    {
        if (m_times.empty())
            return;
        std::sort(m_times.begin(), m_times.end());
        for (const auto& [name, share] :
             {std::pair{"p50_us", 0.5}, {"p90_us", 0.9}, {"p99_us", 0.99}}) {
            const auto index = static_cast<std::size_t>(
                std::lround(share * static_cast<double>(m_times.size() - 1)));
            m_state.counters[name] = m_times[index];
        }
    }
    void Begin() { m_began = Clock::now(); }
    void End()
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - m_began).count();
        m_state.SetIterationTime(seconds);
        m_times.push_back(seconds * 1e6);
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_times;
    Clock::time_point m_began;
};

// A press of a note already played: a duplicate of its kept sound, started, then let go as the
// timer lets go of a finished sound.
void PressKeptNote(CKeptSounds& notes, const std::string& path, benchmark::State& state)
{
    CSoundBuffer sound;
    if (notes.NewSound(0, 0, path.c_str(), sound) != 0)
        state.SkipWithError("the note did not load");
    sound.Play(false);
    benchmark::DoNotOptimize(sound.m_buffer);
    sound.Release();
}

void BM_KeyPressSound(benchmark::State& state)
{
    EnsureEngine();
    const std::string path = NoteFile();
    CKeptSounds notes;
    PressKeptNote(notes, path, state);  // the first press keeps the note's sound
    PressTimes times(state);
    for (auto _ : state) {
        times.Begin();
        PressKeptNote(notes, path, state);
        times.End();
    }
}
BENCHMARK(BM_KeyPressSound)->UseManualTime();

// The first press of a note of the voice, and every press before the sounds were kept.
void BM_FirstPressOfANote(benchmark::State& state)
{
    EnsureEngine();
    const std::string path = NoteFile();
    PressTimes times(state);
    for (auto _ : state) {
        times.Begin();
        CSoundBuffer sound;
        if (sound.Load(path.c_str()) != 0)
            state.SkipWithError("the note did not load");
        sound.Play(false);
        benchmark::DoNotOptimize(sound.m_buffer);
        sound.Release();
        times.End();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_FirstPressOfANote)->UseManualTime();

// The same key press when the output has been paused for having had nothing to play: Play
// resumes it first. Beside BM_KeyPressSound, the difference is what resuming adds.
void BM_KeyPressSoundOnPausedOutput(benchmark::State& state)
{
    EnsureEngine();
    const std::string path = NoteFile();
    CKeptSounds notes;
    PressKeptNote(notes, path, state);
    const int quiet = SetQuietBeforePauseForTest(0);
    {
        PressTimes times(state);
        for (auto _ : state) {
            while (!IsOutputPausedForTest(g_soundDevice))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            times.Begin();
            PressKeptNote(notes, path, state);
            times.End();
        }
    }
    SetQuietBeforePauseForTest(quiet);
}
BENCHMARK(BM_KeyPressSoundOnPausedOutput)->UseManualTime();

void BM_ReadFileWithCLibrary(benchmark::State& state)
{
    const std::string path = NoteFile();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        void* block = std::malloc(static_cast<size_t>(size));
        benchmark::DoNotOptimize(std::fread(block, 1, static_cast<size_t>(size), file));
        std::fclose(file);
        std::free(block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadFileWithCLibrary);

// Fifty looping sounds, so none ends during the walk; volumes are put back between walks so the
// fade never reaches its floor and every walk does the full work.
void BM_TimerWalkOver50Sounds(benchmark::State& state)
{
    EnsureEngine();
    const std::string path = NoteFile();
    CArray<CSoundBuffer> sounds;
    for (int i = 0; i < 50; ++i) {
        CSoundBuffer sound;
        sound.Load(path.c_str());
        sound.Play(true);
        sounds.Add(sound);
    }
    int walks = 0;
    for (auto _ : state) {
        FadeActiveSounds(sounds);
        if (++walks == 200) {
            state.PauseTiming();
            for (auto i = 0; i < sounds.GetSize(); ++i)
                sounds[i].m_buffer->SetVolume(0);
            walks = 0;
            state.ResumeTiming();
        }
    }
    if (sounds.GetSize() != 50)
        state.SkipWithError("a looping sound was removed");
    for (auto i = 0; i < sounds.GetSize(); ++i)
        sounds[i].Release();
}
BENCHMARK(BM_TimerWalkOver50Sounds);

}  // namespace

BENCHMARK_MAIN();
