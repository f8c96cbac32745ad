#include "tunes/TuneFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/core/Memory.h"
#include "platform/core/Processes.h"
#include "platform/framework/File.h"

namespace {

constexpr UINT kEventBytes = 8;
// Large enough that reading costs little more than the bytes it moves, small enough to sit in
// the cache beside the tune being filled.
constexpr UINT kBlockEvents = 8192;

std::int32_t DecodeInt32(const unsigned char* bytes)
{
    const std::uint32_t bits = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                               (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<std::int32_t>(bits);
}

void EncodeInt32(std::int32_t value, unsigned char* bytes)
{
    const auto bits = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<unsigned char>(bits);
    bytes[1] = static_cast<unsigned char>(bits >> 8);
    bytes[2] = static_cast<unsigned char>(bits >> 16);
    bytes[3] = static_cast<unsigned char>(bits >> 24);
}

// Appends every whole event of the file; returns when a read comes back short, which happens only
// at the end of the file.
void ReadEvents(CFile& file, const std::string& path, Tune& tune)
{
    // A pipe or a device has no end to wait for: only a plain file holds a tune.
    if (!file.IsRegularFile())
        ThrowFileException(CFileException::accessDenied, EINVAL, path);
    const std::uint64_t length = file.GetLength();
    // A tune larger than the machine's memory could never be held: refuse it before reading.
    const std::uint64_t memory = PhysicalMemoryBytes();
    if (memory != 0 && length / kEventBytes * sizeof(TuneEvent) > memory)
        ThrowFileException(CFileException::ErrnoToCause(ENOMEM), ENOMEM, path);
    tune.Reserve(static_cast<Tune::INT_PTR>(length / kEventBytes));
    std::vector<unsigned char> block(kBlockEvents * kEventBytes);
    for (;;) {
        // A block holds whole events, so only the last one read can end in an incomplete event.
        const UINT got = file.Read(block.data(), static_cast<UINT>(block.size()));
        AppendTuneEvents(block.data(), got, tune);
        if (got < block.size())
            return;
    }
}

void WriteEvents(CFile& file, const Tune& tune)
{
    std::vector<unsigned char> block(kBlockEvents * kEventBytes);
    for (Tune::INT_PTR next = 0; next < tune.GetSize();) {
        const Tune::INT_PTR count = std::min<Tune::INT_PTR>(kBlockEvents, tune.GetSize() - next);
        EncodeTuneEvents(tune, next, count, block.data());
        file.Write(block.data(), static_cast<UINT>(count * kEventBytes));
        next += count;
    }
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name of the folder that no tune listing takes for a tune (it neither ends in ".tun" nor
// shows), and that no other save, in this program or another one running, is using now.
constexpr const char* kTemporaryPrefix = ".kelumi-save-";
constexpr const char* kTemporarySuffix = ".tmp";

std::string TemporaryPathBeside(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return FolderOf(path) + "/" + kTemporaryPrefix + std::to_string(CurrentProcessId()) + "-" +
           std::to_string(counter++) + kTemporarySuffix;
}

// The process that made a temporary file of a save, from its name; 0 for any other name.
long SaverOf(const std::string& name)
{
    const std::string prefix = kTemporaryPrefix;
    const std::string suffix = kTemporarySuffix;
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos ||
        middle.find_first_not_of("0123456789-") != std::string::npos || dash > 9)
        return 0;
    return std::stol(middle.substr(0, dash));
}

}  // namespace

void AppendTuneEvents(const unsigned char* bytes, std::size_t size, Tune& tune)
{
    // The whole events are appended at once and decoded in place, so the loop does nothing per
    // event but move its bytes.
    const std::size_t whole = size / kEventBytes;
    const Tune::INT_PTR first = tune.GetSize();
    tune.SetSize(first + static_cast<Tune::INT_PTR>(whole));
    TuneEvent* events = tune.GetData() + first;
    for (std::size_t i = 0; i < whole; ++i) {
        const unsigned char* event = bytes + i * kEventBytes;
        events[i] = TuneEvent{DecodeInt32(event), DecodeInt32(event + 4)};
    }
}

void EncodeTuneEvents(const Tune& tune, Tune::INT_PTR first, Tune::INT_PTR count,
                      unsigned char* bytes)
{
    for (Tune::INT_PTR i = 0; i < count; ++i, bytes += kEventBytes) {
        EncodeInt32(tune[first + i].value, bytes);
        EncodeInt32(tune[first + i].delayMs, bytes + 4);
    }
}

bool LoadTuneFile(const std::string& path, Tune& tune)
{
    tune.RemoveAll();
    try {
        CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
        ReadEvents(file, path, tune);
        file.Close();
        return true;
    } catch (CFileException* error) {
        tune.RemoveAll();
        error->ReportError(MB_OK);
        error->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        // Memory ran out while the events were being held: the same message as any failed load.
        tune.RemoveAll();
        CFileException(CFileException::ErrnoToCause(ENOMEM), ENOMEM, path).ReportError(MB_OK);
        return false;
    }
}

void RemoveAbandonedSaves(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const long saver = SaverOf(entry.path().filename().string());
        std::error_code ignored;
        if (saver != 0 && !IsProcessRunning(saver) && entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

bool SaveTuneFile(const std::string& path, const Tune& tune)
{
    RemoveAbandonedSaves(FolderOf(path));
    const std::string temporary = TemporaryPathBeside(path);
    bool created = false;
    try {
        CFile file(temporary.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary |
                                          CFile::shareExclusive);
        created = true;
        WriteEvents(file, tune);
        file.Flush();
        file.Close();
        CFile::Rename(temporary.c_str(), path.c_str());
        FlushFolder(FolderOf(path));
        return true;
    } catch (CFileException* error) {
        if (created)
            RemoveFileQuietly(temporary);
        // The child's parent knows the tune's file, not the temporary one.
        error->m_strFileName = path;
        error->ReportError(MB_OK);
        error->Delete();
        return false;
    }
}
