#pragma once
// One fuzz input for the WAV reader and the sound engine: the bytes become a file, which the
// reader opens, reads in pieces, rewinds and reads again, and which a sound record then loads,
// plays and releases on the silent output. Shared by the fuzz target and the corpus test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Dialogs.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundEngine.h"

namespace wave_reader_entry {

inline std::string InputPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("kelumi-fuzz-wave-" + std::to_string(::getpid()) + ".wav"))
            .string();
    return path;
}

inline bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

inline void ExerciseReader(const std::string& path)
{
    CWaveReader reader;
    if (FAILED(reader.Open(path.c_str())))
        return;
    // A small first piece, then the rest with room to spare, then the whole again after a rewind.
    UINT length = reader.m_dataChunk.cksize;
    std::vector<BYTE> target(std::min<UINT>(length, 1u << 20) + 8);
    UINT delivered = 0;
    reader.Read(3, target.data(), &delivered);
    reader.Read(static_cast<UINT>(target.size()), target.data(), &delivered);
    if (SUCCEEDED(reader.SeekToData()))
        reader.Read(static_cast<UINT>(target.size()), target.data(), &delivered);
    reader.Close();
}

inline void ExerciseEngine(const std::string& path)
{
    if (g_soundDevice == nullptr) {
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (FAILED(SoundStartup(nullptr)))
            return;
    }
    CSoundBuffer sound;
    if (sound.Load(path.c_str()) == 0) {
        sound.Play(false);
        sound.IsPlaying();
        sound.Stop();
    }
    sound.Release();
}

}  // namespace wave_reader_entry

inline int FuzzWaveReader(const std::uint8_t* data, std::size_t size)
{
    using namespace wave_reader_entry;
    const std::string path = InputPath();
    if (!WriteInput(path, data, size))
        return 0;
    // A bad file brings message boxes; here they are answered unseen.
    SetDialogHandler([](DialogRequest&) { return IDOK; });
    ExerciseReader(path);
    ExerciseEngine(path);
    SetDialogHandler({});
    std::remove(path.c_str());
    return 0;
}
