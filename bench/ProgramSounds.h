#pragma once
// What the benchmarks that play the view's sounds share: the sounds put where the program finds
// them, the sounds a measurement started let go, and the start of such a benchmark program.
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "catalog/ProgramFolder.h"
#include "platform/core/Dialogs.h"
#include "res/EmbeddedResources.h"
#include "sound/SoundEngine.h"
#include "tests/view/fixtures/ViewHost.h"

// The sounds beside the program, as an installed program has them; the program's folder is also
// the current directory, where the ambient loops are looked for.
inline void ProvideSounds()
{
    namespace fs = std::filesystem;
    const fs::path folder = GetProgramFolder();
    const fs::path media = fs::path(KELUMI_SOURCE_DIR) / "media" / "Sounds";
    std::error_code ignored;
    if (!fs::exists(folder / "Sounds") && fs::exists(media))
        fs::create_directory_symlink(media, folder / "Sounds", ignored);
    fs::current_path(folder, ignored);
}

// Stops and lets go every sound the view has in flight, so that the next iteration finds a free
// voice.
inline void ReleaseSounds(TestView& view)
{
    for (int i = 0; i < static_cast<int>(view.m_activeSounds.GetSize()); ++i) {
        CSoundBuffer& sound = view.m_activeSounds[i];
        sound.Stop();
        sound.Release();
    }
    view.m_activeSounds.RemoveAll();
}

// Runs the program's benchmarks on Qt's offscreen platform and OpenAL Soft's silent output (unless
// ALSOFT_DRIVERS names another), with the artwork registered, the sounds provided and every
// message box answered by dialogs.
inline int RunBenchmarksWithSound(int argc, char** argv, DialogHandler dialogs)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    QApplication application(argc, argv);
    SetDialogHandler(std::move(dialogs));
    RegisterBitmapResources(EmbeddedBitmaps());
    ProvideSounds();
    SoundStartup(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SoundShutdown();
    return 0;
}
