#pragma once
// CWaveReader reads one WAV file: it checks the RIFF/WAVE container, keeps a copy of the format
// chunk, stands at the start of the data chunk and hands the sample bytes out on request. It can
// be rewound to the start of its data at any time, so a sound can be filled again from it.
//
// It owns its file (open until Close or destruction) and its format block. It shows nothing: every
// failure is E_FAIL. The format values are not judged here; the sound device accepts or refuses
// them.
#include <cstddef>

#include "platform/core/Types.h"
#include "platform/dsound/WaveFormat.h"
#include "platform/mmio/Mmio.h"

class CWaveReader {
public:
    CWaveReader();
    ~CWaveReader();
    CWaveReader(const CWaveReader&) = delete;
    CWaveReader& operator=(const CWaveReader&) = delete;

    // Opens the file, reads its format and stands at its data. Meant to be called once.
    HRESULT Open(const char* path);
    // Stands at the first data byte again; m_dataChunk.cksize becomes the full data length.
    HRESULT SeekToData();
    // Copies up to wanted data bytes into destination; delivered says how many.
    HRESULT Read(UINT wanted, BYTE* destination, UINT* delivered);
    // Closes the file if it is open; always S_OK.
    HRESULT Close();

    // The format block (18 bytes plus cbSize extra), null until a format has been read.
    WAVEFORMATEX* m_format;
    HMMIO m_file;
    // cksize counts the data bytes not yet read.
    MMCKINFO m_dataChunk;
    MMCKINFO m_riffChunk;

private:
    HRESULT ReadFormat(HMMIO file, WAVEFORMATEX** format);
    static void FreeFormat(WAVEFORMATEX* format);
};
