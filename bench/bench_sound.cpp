// The sound cost of one key press (open the note's WAV file, make a buffer, copy the samples in,
// start it) against the floor of reading the same file into memory with the C library alone, and
// the same press when it must first resume an output paused for quiet; and the timer's walk over
// 50 sounds in flight. Runs on the silent output, so only the program's own work and the mixer's
// bookkeeping are timed, not a sound card.
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "sound/SoundBuffer.h"
#include "sound/SoundEngine.h"

namespace {

// A shipped note when the media are there, otherwise one of the same shape: 1.3 s of 16-bit mono
// at 22050 Hz.
std::string NoteFile()
{
    std::filesystem::path shipped = std::filesystem::path(KELUMI_SOURCE_DIR) / "media/Sounds/English/C.wav";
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


void BM_KeyPressSound(benchmark::State& state)
{
    EnsureEngine();
    const std::string path = NoteFile();
    for (auto _ : state) {
        CSoundBuffer sound;
        if (sound.Load(path.c_str()) != 0)
            state.SkipWithError("the note did not load");
        sound.Play(false);
        benchmark::DoNotOptimize(sound.m_buffer);
        sound.Release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
        static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_KeyPressSound);

// The same key press when the output has been paused for having had nothing to play: Play
// resumes it first. Beside BM_KeyPressSound, the difference is what resuming adds.
void BM_KeyPressSoundOnPausedOutput(benchmark::State& state)
{
    EnsureEngine();
    const std::string path = NoteFile();
    const int quiet = SetQuietBeforePauseForTest(0);
    for (auto _ : state) {
        state.PauseTiming();
        while (!IsOutputPausedForTest(g_soundDevice))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        CSoundBuffer sound;
        if (sound.Load(path.c_str()) != 0)
            state.SkipWithError("the note did not load");
        sound.Play(false);
        benchmark::DoNotOptimize(sound.m_buffer);
        sound.Release();
    }
    SetQuietBeforePauseForTest(quiet);
}
BENCHMARK(BM_KeyPressSoundOnPausedOutput);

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
