// Loading, filling, duplicating, playing and polling one sound. Every load reads its file afresh
// into a new buffer; a duplicate reads nothing. A refill after a loss reads the buffer's own file
// again.
#include "sound/SoundBuffer.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"
#include "res/ProgramName.h"
#include "sound/BufferFiles.h"
#include "sound/SoundEngine.h"

namespace {

constexpr int kRestoreRetryMs = 10;

// The buffer g_waveReader was opened for, by the last Create.
const IDirectSoundBuffer* g_readerBuffer = nullptr;

// The cause is the box's text, where a parent can read it whole; the title bar names the program.
void ShowSoundError(const char* cause) { ShowMessageBox(kProgramName, cause, MB_ICONERROR); }

// Reads the whole data chunk into memory of its own before locking the buffer, so a file that
// fails to read leaves the buffer's samples untouched.
HRESULT FillFrom(CWaveReader& reader, CSoundBuffer& sound)
{
    UINT length = reader.m_dataChunk.cksize;
    std::unique_ptr<BYTE[]> staging(new (std::nothrow) BYTE[length]);
    if (!staging)
        return E_OUTOFMEMORY;
    UINT delivered = 0;
    HRESULT result = reader.Read(length, staging.get(), &delivered);
    if (FAILED(result))
        return result;
    // Read has counted the chunk's size down, to 0 after a full read. Seeking again restores size
    // and position, so a later Fill from this reader finds the full length.
    reader.SeekToData();

    // The file may have changed since the buffer was made from it: copy no more than the data
    // that was read, and no more than the buffer holds.
    if (delivered < sound.m_size)
        return E_FAIL;
    void* region = nullptr;
    DWORD regionBytes = 0;
    result = sound.m_buffer->Lock(0, sound.m_size, &region, &regionBytes, nullptr, nullptr, 0);
    if (FAILED(result))
        return result;
    // The buffer's size decides, not the file's: for a buffer of 1000 bytes, a file grown to 1200
    // gives its first 1000, and one cut to 800 has already failed above.
    std::memcpy(region, staging.get(), sound.m_size);
    return sound.m_buffer->Unlock(region, sound.m_size, nullptr, 0);
}

}  // namespace

// A failed Create becomes the positive 1, which FAILED does not catch, so callers must compare
// with S_OK. A bad file shows two boxes, Create's and then this one; a missing device shows only
// this one.
HRESULT CSoundBuffer::Load(const char* path)
{
    if (FAILED(Create(path))) {
        ShowSoundError("Error opening file.");
        return 1;
    }
    return Fill();
}

HRESULT CSoundBuffer::Create(const char* path)
{
    if (g_waveReader) {
        delete g_waveReader;
        g_waveReader = nullptr;
    }
    // This goes together with the reader just deleted: a stale address here could match a later
    // buffer and make Fill read the wrong file.
    g_readerBuffer = nullptr;
    Release();
    m_size = 0;
    g_waveReader = new CWaveReader;
    HRESULT result = g_waveReader->Open(path);
    if (FAILED(result)) {
        ShowSoundError("Bad wave file.");
        return result;
    }
    // Checked only after the file is opened, so a bad file is reported even when there is no sound
    // device.
    if (g_soundDevice == nullptr)
        return E_FAIL;

    DSBUFFERDESC description{};
    description.dwSize = sizeof(DSBUFFERDESC);
    description.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME;
    description.dwBufferBytes = g_waveReader->m_dataChunk.cksize;
    description.dwReserved = 0;
    description.lpwfxFormat = g_waveReader->m_format;
    result = g_soundDevice->CreateSoundBuffer(&description, &m_buffer, nullptr);
    if (FAILED(result)) {
        m_buffer = nullptr;
        return result;
    }
    // Size and path are recorded only once the buffer exists; every earlier return leaves the
    // pointer null and the size 0.
    m_size = description.dwBufferBytes;
    RememberBufferFile(m_buffer, path);
    g_readerBuffer = m_buffer;
    return S_OK;
}

HRESULT CSoundBuffer::Fill()
{
    if (m_buffer == nullptr)
        return E_FAIL;
    // The shared reader belongs to the last load only. After loading A and then B, a refill of A
    // does not match here and goes by A's remembered path instead.
    if (g_waveReader != nullptr && g_readerBuffer == m_buffer)
        return FillFrom(*g_waveReader, *this);
    const std::string* path = FileOfBuffer(m_buffer);
    if (path == nullptr)
        return E_FAIL;
    CWaveReader reader;
    HRESULT result = reader.Open(path->c_str());
    if (FAILED(result))
        return result;
    return FillFrom(reader, *this);
}

// The original must be another record: this one is emptied first, so duplicating a record onto
// itself ends in E_FAIL with the sound released.
HRESULT CSoundBuffer::DuplicateOf(const CSoundBuffer& original)
{
    Release();
    m_size = 0;
    if (g_soundDevice == nullptr || original.m_buffer == nullptr)
        return E_FAIL;
    HRESULT result = g_soundDevice->DuplicateSoundBuffer(original.m_buffer, &m_buffer);
    if (FAILED(result)) {
        m_buffer = nullptr;
        return result;
    }
    m_size = original.m_size;
    // The duplicate gets an entry of its own, because the original may be released first and takes
    // its entry with it.
    if (const std::string* path = FileOfBuffer(original.m_buffer))
        RememberBufferFile(m_buffer, path->c_str());
    return S_OK;
}

HRESULT CSoundBuffer::Play(bool looping)
{
    if (m_buffer == nullptr)
        return E_FAIL;
    HRESULT result = RestoreIfLost();
    if (FAILED(result))
        return result;
    result = m_buffer->Play(0, 0, looping ? DSBPLAY_LOOPING : 0);
    return FAILED(result) ? result : S_OK;
}

void CSoundBuffer::Stop()
{
    if (m_buffer)
        m_buffer->Stop();
}

bool CSoundBuffer::IsPlaying()
{
    if (m_buffer == nullptr)
        return false;
    // Starting from 0 makes a failed status query read as not playing.
    DWORD status = 0;
    m_buffer->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
}

bool CSoundBuffer::IsLost()
{
    if (m_buffer == nullptr)
        return false;
    DWORD status = 0;
    m_buffer->GetStatus(&status);
    return (status & DSBSTATUS_BUFFERLOST) != 0;
}

void CSoundBuffer::Release()
{
    if (m_buffer == nullptr)
        return;
    // The path is forgotten before the buffer goes, since a later buffer may be given the same
    // address. Other copies of this record still hold the old pointer and must not be used
    // afterwards.
    ForgetBufferFile(m_buffer);
    if (g_readerBuffer == m_buffer)
        g_readerBuffer = nullptr;
    m_buffer->Release();
    m_buffer = nullptr;
}

HRESULT CSoundBuffer::RestoreIfLost()
{
    if (m_buffer == nullptr)
        return S_OK;
    DWORD status = 0;
    HRESULT result = m_buffer->GetStatus(&status);
    if (FAILED(result))
        return result;
    if (!(status & DSBSTATUS_BUFFERLOST))
        return S_OK;
    for (;;) {
        result = m_buffer->Restore();
        if (result == DSERR_BUFFERLOST)
            SleepMs(kRestoreRetryMs);
        else if (FAILED(result))
            return result;
        result = m_buffer->Restore();
        if (result == S_OK)
            break;
        if (result != DSERR_BUFFERLOST)
            return result;
    }
    // Restoring brings back the buffer's memory but not its samples, so they are copied in again
    // from the file.
    result = Fill();
    return FAILED(result) ? result : S_OK;
}
