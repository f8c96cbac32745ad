// RIFF reading on a file descriptor with a buffer of our own. Every position is checked against
// the file size taken at opening, and chunk arithmetic is done in 64 bits, so a declared size can
// never carry a read or a search outside the file or outside its parent chunk.
#include "platform/mmio/Mmio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct MmioFile {
    int fd = -1;
    std::int64_t fileSize = 0;
    std::vector<char> buffer;
    std::int64_t bufferOffset = 0;  // file offset of buffer[0]
    std::int64_t next = 0;          // index of the next byte in the buffer
    std::int64_t endRead = 0;       // number of valid bytes in the buffer
};

namespace {

constexpr std::int64_t kChunkHeaderBytes = 8;
constexpr std::int64_t kFormTypeBytes = 4;

std::int64_t Position(const MmioFile& f) { return f.bufferOffset + f.next; }

std::int64_t Padded(std::int64_t size) { return size + (size & 1); }

// Fills the buffer with the bytes that start at the given file offset.
bool FillBufferAt(MmioFile& f, std::int64_t offset)
{
    f.bufferOffset = offset;
    f.next = 0;
    f.endRead = 0;
    std::int64_t wanted = static_cast<std::int64_t>(f.buffer.size());
    if (offset + wanted > f.fileSize)
        wanted = f.fileSize - offset;
    while (f.endRead < wanted) {
        ssize_t got =
            pread(f.fd, f.buffer.data() + f.endRead, static_cast<size_t>(wanted - f.endRead),
                  static_cast<off_t>(offset + f.endRead));
        if (got < 0)
            return false;
        if (got == 0)
            break;  // the file shrank since it was opened
        f.endRead += got;
    }
    return true;
}

// Moves the position; the buffer is kept when the new position lies inside it.
bool MoveTo(MmioFile& f, std::int64_t position)
{
    if (position < 0 || position > f.fileSize)
        return false;
    if (position >= f.bufferOffset && position <= f.bufferOffset + f.endRead) {
        f.next = position - f.bufferOffset;
        return true;
    }
    return FillBufferAt(f, position);
}

std::int64_t ReadBytes(MmioFile& f, char* destination, std::int64_t count)
{
    std::int64_t done = 0;
    while (done < count) {
        if (f.next == f.endRead) {
            if (!FillBufferAt(f, Position(f)))
                return -1;
            if (f.endRead == 0)
                break;
        }
        std::int64_t part = std::min(count - done, f.endRead - f.next);
        std::memcpy(destination + done, f.buffer.data() + f.next, static_cast<size_t>(part));
        f.next += part;
        done += part;
    }
    return done;
}

DWORD ReadLittleEndian32(const unsigned char* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

bool IsListKind(FOURCC id) { return id == FOURCC_RIFF || id == FOURCC_LIST; }

// Reads the chunk header at the current position, which must leave the whole header (and the form
// type of a RIFF or LIST chunk) before limit. On success the position is the chunk's data.
bool ReadChunkHeader(MmioFile& f, MMCKINFO* chunk, std::int64_t limit)
{
    std::int64_t start = Position(f);
    if (start + kChunkHeaderBytes > limit)
        return false;
    unsigned char header[kChunkHeaderBytes];
    if (ReadBytes(f, reinterpret_cast<char*>(header), kChunkHeaderBytes) != kChunkHeaderBytes)
        return false;
    MMCKINFO found;
    found.ckid = ReadLittleEndian32(header);
    found.cksize = ReadLittleEndian32(header + 4);
    found.dwDataOffset = static_cast<DWORD>(start + kChunkHeaderBytes);
    if (IsListKind(found.ckid)) {
        if (start + kChunkHeaderBytes + kFormTypeBytes > limit)
            return false;
        unsigned char type[kFormTypeBytes];
        if (ReadBytes(f, reinterpret_cast<char*>(type), kFormTypeBytes) != kFormTypeBytes)
            return false;
        found.fccType = ReadLittleEndian32(type);
    }
    *chunk = found;
    return true;
}

bool Matches(const MMCKINFO& wanted, const MMCKINFO& found, UINT flags)
{
    if (flags & MMIO_FINDRIFF)
        return found.ckid == FOURCC_RIFF && found.fccType == wanted.fccType;
    if (flags & MMIO_FINDLIST)
        return found.ckid == FOURCC_LIST && found.fccType == wanted.fccType;
    return found.ckid == wanted.ckid;
}

bool ValidInfo(const MmioFile& f, const MMIOINFO& info)
{
    char* base = const_cast<char*>(f.buffer.data());
    return info.pchBuffer == base && info.pchEndRead == base + f.endRead && info.pchNext >= base &&
           info.pchNext <= info.pchEndRead;
}

void ExportInfo(MmioFile& f, MMIOINFO* info)
{
    *info = MMIOINFO{};
    info->dwFlags = MMIO_READ | MMIO_ALLOCBUF;
    info->cchBuffer = static_cast<LONG>(f.buffer.size());
    info->pchBuffer = f.buffer.data();
    info->pchNext = f.buffer.data() + f.next;
    info->pchEndRead = f.buffer.data() + f.endRead;
    info->pchEndWrite = info->pchBuffer;
    info->lBufOffset = static_cast<LONG>(f.bufferOffset);
    info->lDiskOffset = static_cast<LONG>(f.bufferOffset + f.endRead);
    info->hmmio = &f;
}

}  // namespace

HMMIO mmioOpen(const char* path, MMIOINFO* info, DWORD flags)
{
    auto fail = [info](MMRESULT reason) -> HMMIO {
        if (info)
            info->wErrorRet = reason;
        return nullptr;
    };
    // Only reading is offered: any access or sharing bit other than the buffer request is refused.
    if (path == nullptr || (flags & ~MMIO_ALLOCBUF) != MMIO_READ)
        return fail(MMSYSERR_INVALPARAM);
    LONG bufferSize = (info && info->cchBuffer > 0) ? info->cchBuffer : MMIO_DEFAULTBUFFER;
    // Opened without waiting, so that a named pipe in place of a file is refused at once
    // rather than holding the program until something writes into it.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(MMIOERR_FILENOTFOUND);
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > 0x7FFFFFFF) {
        close(fd);
        return fail(MMIOERR_CANNOTOPEN);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto* file = new MmioFile;
    file->fd = fd;
    file->fileSize = status.st_size;
    file->buffer.resize(static_cast<size_t>(bufferSize));
    if (info)
        info->wErrorRet = MMSYSERR_NOERROR;
    return file;
}

MMRESULT mmioClose(HMMIO file, UINT)
{
    if (file == nullptr)
        return MMSYSERR_INVALHANDLE;
    close(file->fd);
    delete file;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO file, char* destination, LONG count)
{
    if (file == nullptr || count < 0 || (destination == nullptr && count > 0))
        return -1;
    return static_cast<LONG>(ReadBytes(*file, destination, count));
}

LONG mmioSeek(HMMIO file, LONG offset, int origin)
{
    if (file == nullptr)
        return -1;
    std::int64_t base = 0;
    if (origin == SEEK_CUR)
        base = Position(*file);
    else if (origin == SEEK_END)
        base = file->fileSize;
    else if (origin != SEEK_SET)
        return -1;
    std::int64_t target = base + offset;
    if (!MoveTo(*file, target))
        return -1;
    return static_cast<LONG>(target);
}

MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags)
{
    if (file == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    std::int64_t start = Position(*file);
    std::int64_t limit = file->fileSize;
    if (parent) {
        std::int64_t parentEnd = static_cast<std::int64_t>(parent->dwDataOffset) + parent->cksize;
        limit = std::min(limit, parentEnd);
        if (start < parent->dwDataOffset)
            return MMIOERR_CHUNKNOTFOUND;
    }
    UINT findFlags = flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST);
    MMCKINFO found;
    if (findFlags == 0) {
        if (!ReadChunkHeader(*file, &found, limit)) {
            MoveTo(*file, start);
            return MMIOERR_CHUNKNOTFOUND;
        }
        *chunk = found;
        return MMSYSERR_NOERROR;
    }
    for (;;) {
        if (!ReadChunkHeader(*file, &found, limit)) {
            MoveTo(*file, start);
            return MMIOERR_CHUNKNOTFOUND;
        }
        if (Matches(*chunk, found, findFlags)) {
            *chunk = found;
            return MMSYSERR_NOERROR;
        }
        std::int64_t following =
            static_cast<std::int64_t>(found.dwDataOffset) + Padded(found.cksize);
        if (following >= limit || !MoveTo(*file, following)) {
            MoveTo(*file, start);
            return MMIOERR_CHUNKNOTFOUND;
        }
    }
}

MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT)
{
    if (file == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    std::int64_t end = static_cast<std::int64_t>(chunk->dwDataOffset) + chunk->cksize;
    if (end > file->fileSize)
        return MMIOERR_CANNOTSEEK;
    // A last chunk of odd size often lacks its pad byte; its end is then the end of the file.
    std::int64_t behind = std::min(Padded(end), file->fileSize);
    if (!MoveTo(*file, behind))
        return MMIOERR_CANNOTSEEK;
    return MMSYSERR_NOERROR;
}

MMRESULT mmioGetInfo(HMMIO file, MMIOINFO* info, UINT)
{
    if (file == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (info == nullptr)
        return MMSYSERR_INVALPARAM;
    ExportInfo(*file, info);
    return MMSYSERR_NOERROR;
}

MMRESULT mmioAdvance(HMMIO file, MMIOINFO* info, UINT flags)
{
    if (file == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (info == nullptr || flags != MMIO_READ)
        return MMSYSERR_INVALPARAM;
    if (!ValidInfo(*file, *info))
        return MMSYSERR_INVALPARAM;
    file->next = info->pchNext - file->buffer.data();
    if (!FillBufferAt(*file, Position(*file))) {
        ExportInfo(*file, info);
        return MMIOERR_CANNOTREAD;
    }
    ExportInfo(*file, info);
    return MMSYSERR_NOERROR;
}

MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT)
{
    if (file == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (info == nullptr || !ValidInfo(*file, *info))
        return MMSYSERR_INVALPARAM;
    file->next = info->pchNext - file->buffer.data();
    return MMSYSERR_NOERROR;
}
