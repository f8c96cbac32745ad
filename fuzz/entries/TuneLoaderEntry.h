#pragma once
// One fuzz input for the tune loader: any bytes at all, given as a tune file, load as the whole
// 8-byte events they hold (value then delay, little-endian, the incomplete tail dropped) without
// a message, and the tune saved again reads back the same. The file lives in memory, so no input
// leaves anything on disk but the one save folder of the process. Shared by the fuzz target and
// the corpus test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/core/Dialogs.h"
#include "tunes/TuneFile.h"

namespace tune_loader_entry {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "tune loader: %s\n", what);
    std::abort();
}

inline std::int32_t LittleEndianAt(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                                     (std::uint32_t{bytes[2]} << 16) |
                                     (std::uint32_t{bytes[3]} << 24));
}

inline void CheckEvents(const Tune& tune, const std::uint8_t* data, std::size_t size)
{
    if (static_cast<std::size_t>(tune.GetSize()) != size / 8)
        Fail("the tune does not hold every whole event of the file");
    for (std::size_t i = 0; i < size / 8; ++i) {
        const TuneEvent& event = tune[static_cast<Tune::INT_PTR>(i)];
        if (event.value != LittleEndianAt(data + 8 * i) ||
            event.delayMs != LittleEndianAt(data + 8 * i + 4))
            Fail("an event differs from its bytes");
    }
}

// The folder saves go to, made at the first save and removed with the process.
class SaveFolder {
public:
    SaveFolder()
        : m_path((std::filesystem::temp_directory_path() /
                  ("kelumi-fuzz-tunes-" + std::to_string(::getpid())))
                     .string())
    {
        std::filesystem::create_directories(m_path);
    }
    ~SaveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace tune_loader_entry

inline int FuzzTuneLoader(const std::uint8_t* data, std::size_t size)
{
    using namespace tune_loader_entry;
    SetDialogHandler([](DialogRequest& request) -> int {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        Fail("a readable tune file was reported as a failure");
    });

    const int fd = ::memfd_create("fuzz.tun", MFD_CLOEXEC);
    if (fd < 0)
        return 0;  // no memory file on this system: nothing to try
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size))
        Fail("could not write the input");

    Tune tune;
    tune.Add({1, 2});  // a load replaces what was there
    if (!LoadTuneFile("/proc/self/fd/" + std::to_string(fd), tune))
        Fail("loading failed");
    ::close(fd);
    CheckEvents(tune, data, size);

    static const SaveFolder folder;
    const std::string saved = folder.Path() + "/Fuzz.tun";
    if (!SaveTuneFile(saved, tune))
        Fail("saving failed");
    Tune again;
    if (!LoadTuneFile(saved, again))
        Fail("reloading failed");
    CheckEvents(again, data, size - size % 8);

    SetDialogHandler({});
    return 0;
}

