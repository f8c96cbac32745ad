// WAV reading on the RIFF file functions. The sample data is copied straight out of the file's
// I/O buffer, refilling it as it empties, so a whole data chunk costs one pass over the file.
#include "sound/WaveReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr FOURCC kWaveForm = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFormatChunk = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kDataChunk = mmioFOURCC('d', 'a', 't', 'a');
// These 16 bytes are a WAVEFORMATEX without its closing cbSize, which is why both branches of
// ReadFormat set that field themselves.
constexpr DWORD kPcmFormatBytes = sizeof(PCMWAVEFORMAT);

}  // namespace

CWaveReader::CWaveReader() : m_format(nullptr), m_file(nullptr), m_dataChunk(), m_riffChunk() {}

CWaveReader::~CWaveReader()
{
    Close();
    FreeFormat(m_format);
}

// Pairs with the malloc calls in ReadFormat; null is accepted, so the destructor needs no test.
void CWaveReader::FreeFormat(WAVEFORMATEX* format) { std::free(format); }

HRESULT CWaveReader::Open(const char* path)
{
    if (m_format) {
        FreeFormat(m_format);
        m_format = nullptr;
    }
    HMMIO file = mmioOpen(path, nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (file == nullptr)
        return E_FAIL;
    HRESULT result = ReadFormat(file, &m_format);
    if (FAILED(result)) {
        mmioClose(file, 0);
        return result;
    }
    // The file is stored only once its format has been read; before that, a failure closes it
    // here. If the seek below fails, the file stays open until Close or the destructor.
    m_file = file;
    return SeekToData();
}

// Hands over the format only when every step has succeeded. Until then the caller's pointer stays
// null, and each failure after the allocation frees the block.
HRESULT CWaveReader::ReadFormat(HMMIO file, WAVEFORMATEX** format)
{
    *format = nullptr;
    if (mmioDescend(file, &m_riffChunk, nullptr, 0) != MMSYSERR_NOERROR)
        return E_FAIL;
    if (m_riffChunk.ckid != FOURCC_RIFF || m_riffChunk.fccType != kWaveForm)
        return E_FAIL;

    MMCKINFO formatChunk;
    formatChunk.ckid = kFormatChunk;
    // The search passes over other chunks that stand before the format.
    if (mmioDescend(file, &formatChunk, &m_riffChunk, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return E_FAIL;
    if (formatChunk.cksize < kPcmFormatBytes)
        return E_FAIL;

    PCMWAVEFORMAT head;
    if (mmioRead(file, reinterpret_cast<char*>(&head), kPcmFormatBytes) !=
        static_cast<LONG>(kPcmFormatBytes))
        return E_FAIL;

    WAVEFORMATEX* made = nullptr;
    if (head.wFormatTag == WAVE_FORMAT_PCM) {
        made = static_cast<WAVEFORMATEX*>(std::malloc(sizeof(WAVEFORMATEX)));
        if (made == nullptr)
            return E_FAIL;
        std::memcpy(made, &head, kPcmFormatBytes);
        made->cbSize = 0;
    } else {
        // The count and the extra bytes must lie inside the format chunk: a count larger than the
        // chunk would otherwise swallow the chunks behind it.
        WORD extraBytes = 0;
        if (formatChunk.cksize < kPcmFormatBytes + sizeof extraBytes)
            return E_FAIL;
        if (mmioRead(file, reinterpret_cast<char*>(&extraBytes), sizeof extraBytes) !=
            sizeof extraBytes)
            return E_FAIL;
        // With 22 extra bytes the chunk must hold at least 16 + 2 + 22 = 40 bytes; a count of 23
        // in a chunk of 40 is refused.
        if (formatChunk.cksize < kPcmFormatBytes + sizeof extraBytes + extraBytes)
            return E_FAIL;
        made = static_cast<WAVEFORMATEX*>(std::malloc(sizeof(WAVEFORMATEX) + extraBytes));
        if (made == nullptr)
            return E_FAIL;
        std::memcpy(made, &head, kPcmFormatBytes);
        made->cbSize = extraBytes;
        char* extra = reinterpret_cast<char*>(made) + sizeof(WAVEFORMATEX);
        if (mmioRead(file, extra, extraBytes) != static_cast<LONG>(extraBytes)) {
            FreeFormat(made);
            return E_FAIL;
        }
    }

    if (mmioAscend(file, &formatChunk, 0) != MMSYSERR_NOERROR) {
        FreeFormat(made);
        return E_FAIL;
    }
    *format = made;
    return S_OK;
}

HRESULT CWaveReader::SeekToData()
{
    if (m_file == nullptr)
        return E_FAIL;
    // The RIFF chunk's data begins with the four-byte form type, so the first inner chunk lies
    // just behind it, at 8 + 4 = 12 in an ordinary file. Starting there each time makes the call
    // repeatable and finds the data even when it precedes the format.
    if (mmioSeek(m_file, static_cast<LONG>(m_riffChunk.dwDataOffset + sizeof(FOURCC)), SEEK_SET) ==
        -1)
        return E_FAIL;
    m_dataChunk.ckid = kDataChunk;
    if (mmioDescend(m_file, &m_dataChunk, &m_riffChunk, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return E_FAIL;
    return S_OK;
}

HRESULT CWaveReader::Read(UINT wanted, BYTE* destination, UINT* delivered)
{
    *delivered = 0;
    if (m_file == nullptr)
        return E_FAIL;
    MMIOINFO info;
    if (mmioGetInfo(m_file, &info, 0) != MMSYSERR_NOERROR)
        return E_FAIL;

    UINT count = wanted < m_dataChunk.cksize ? wanted : m_dataChunk.cksize;
    // The size now means what is left, so successive reads go on through the chunk: with 300 bytes
    // left, a request for 500 delivers 300 and the next delivers 0.
    m_dataChunk.cksize -= count;
    // Whatever the I/O buffer holds is copied in one run, then the buffer is refilled.
    for (UINT copied = 0; copied < count;) {
        if (info.pchNext == info.pchEndRead) {
            if (mmioAdvance(m_file, &info, MMIO_READ) != MMSYSERR_NOERROR)
                return E_FAIL;
            if (info.pchNext == info.pchEndRead)
                return E_FAIL;  // the file ends before the data it declares
        }
        UINT available = static_cast<UINT>(info.pchEndRead - info.pchNext);
        // With 8000 bytes wanted and 5000 in the I/O buffer, the first run copies 5000 and the
        // rest follows after a refill.
        UINT run = std::min(count - copied, available);
        std::memcpy(destination + copied, info.pchNext, run);
        info.pchNext += run;
        copied += run;
    }

    // The loop moved only a local copy of the file's position; without handing it back, the next
    // read would not start where this one ended. A failure before the end reports 0 bytes, though
    // part of the destination may be written.
    if (mmioSetInfo(m_file, &info, 0) != MMSYSERR_NOERROR)
        return E_FAIL;
    *delivered = count;
    return S_OK;
}

// Clearing the handle lets Close be called again, as the destructor does after an explicit Close.
HRESULT CWaveReader::Close()
{
    if (m_file) {
        mmioClose(m_file, 0);
        m_file = nullptr;
    }
    return S_OK;
}
