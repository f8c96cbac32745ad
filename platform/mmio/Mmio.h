#pragma once
// Buffered reading of RIFF files: open, descend into chunks and ascend out of them, read, seek, and
// direct access to the I/O buffer for callers that copy straight out of it.
//
// Promises: nothing ever reads outside the file, and a chunk search never looks outside the
// parent chunk it is given, whatever sizes the file declares. Chunks are padded to even sizes.
#include <cstdint>

#include "platform/core/Types.h"

using FOURCC = DWORD;
using MMRESULT = UINT;
using HMMIO = struct MmioFile*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d)
{
    return static_cast<FOURCC>(static_cast<BYTE>(a)) |
           (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
           (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) |
           (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');

// Results.
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
constexpr MMRESULT MMIOERR_OUTOFMEMORY = 258;
constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;
constexpr MMRESULT MMIOERR_UNBUFFERED = 266;

// Open flags (only reading is offered).
constexpr DWORD MMIO_READ = 0x00000000;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;

// Descend flags.
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;

// Chunk flags.
constexpr DWORD MMIO_DIRTY = 0x10000000;

// The buffer size used when the caller does not give one.
constexpr LONG MMIO_DEFAULTBUFFER = 8192;

// One chunk: its id, the size of its data as declared, the form type of a RIFF or LIST chunk, and
// the file offset of its data (just behind the 8-byte header).
struct MMCKINFO {
    FOURCC ckid = 0;
    DWORD cksize = 0;
    FOURCC fccType = 0;
    DWORD dwDataOffset = 0;
    DWORD dwFlags = 0;
};

// The I/O state of an open file, as mmioGetInfo hands it out. The bytes from pchNext up to
// pchEndRead are the file's next bytes; lBufOffset is the file offset of pchBuffer's first byte.
struct MMIOINFO {
    DWORD dwFlags = 0;
    UINT wErrorRet = 0;
    LONG cchBuffer = 0;
    char* pchBuffer = nullptr;
    char* pchNext = nullptr;
    char* pchEndRead = nullptr;
    char* pchEndWrite = nullptr;
    LONG lBufOffset = 0;
    LONG lDiskOffset = 0;
    HMMIO hmmio = nullptr;
};

// Opens a file for reading. info may be null; when given, cchBuffer chooses the buffer size and
// wErrorRet receives the reason of a failure. Returns null on failure.
HMMIO mmioOpen(const char* path, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);

// Reads up to count bytes at the current position; the number read, 0 at the end, -1 on error.
LONG mmioRead(HMMIO file, char* destination, LONG count);

// origin is SEEK_SET, SEEK_CUR or SEEK_END; the new position, or -1 (the position stays) when it
// would lie before the start or beyond the end of the file.
LONG mmioSeek(HMMIO file, LONG offset, int origin);

// Without flags: reads the chunk header at the current position. With MMIO_FINDCHUNK (or
// FINDRIFF, FINDLIST) looks from the current position for a chunk with chunk->ckid (and for
// RIFF/LIST chunk->fccType), skipping others, within parent when one is given. On success the
// position is the chunk's data (behind the form type for RIFF and LIST chunks).
MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);

// Moves to just behind the chunk, padding included.
MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT flags);

// Direct buffer access: take the state, copy from pchNext to pchEndRead, refill with
// mmioAdvance(MMIO_READ) when used up (pchNext == pchEndRead afterwards means the end of the
// file), and hand the state back with mmioSetInfo, which takes over pchNext.
MMRESULT mmioGetInfo(HMMIO file, MMIOINFO* info, UINT flags);
MMRESULT mmioAdvance(HMMIO file, MMIOINFO* info, UINT flags);
MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT flags);
