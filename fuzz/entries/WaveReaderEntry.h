#pragma once
// One fuzz input for the WAV reader and the sound engine: the bytes become a file in memory, which
// the reader opens, reads in pieces, rewinds and reads again, and which a sound record then loads,
// plays and releases on the silent output. Shared by the fuzz target and the corpus test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Dialogs.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundEngine.h"

namespace wave_reader_entry {

// The input lives in one memory file, named by its descriptor; every open of that name reads the
// bytes last written, and nothing goes to disk.
class InputFile {
public:
    InputFile()
        : m_fd(::memfd_create("fuzz.wav", MFD_CLOEXEC)),
          m_path("/proc/self/fd/" + std::to_string(m_fd))
    {
    }
    bool Write(const std::uint8_t* data, std::size_t size) const
    {
        return m_fd >= 0 && ::ftruncate(m_fd, 0) == 0 &&
               (size == 0 || ::pwrite(m_fd, data, size, 0) == static_cast<ssize_t>(size));
    }
    const std::string& Path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};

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
    static const InputFile input;
    if (!input.Write(data, size))
        return 0;
    const std::string& path = input.Path();
    // A bad file brings message boxes; here they are answered unseen.
    SetDialogHandler([](DialogRequest&) { return IDOK; });
    ExerciseReader(path);
    ExerciseEngine(path);
    SetDialogHandler({});
    return 0;
}
