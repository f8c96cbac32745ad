// Loading, filling, playing and polling one sound. Every load reads its file afresh into a new
// buffer; nothing is cached.
#include "sound/SoundBuffer.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"
#include "sound/SoundEngine.h"

namespace {

constexpr const char* kProgramName = "Kelumi";
constexpr int kRestoreRetryMs = 10;

void ShowSoundError(const char* title) { ShowMessageBox(title, kProgramName, MB_ICONERROR); }

void ReleaseBuffer(CSoundBuffer& sound)
{
    if (sound.m_buffer) {
        sound.m_buffer->Release();
        sound.m_buffer = nullptr;
    }
}

}  // namespace

HRESULT CSoundBuffer::Load(const char* path)
{
    if (FAILED(Create(path))) {
        ShowSoundError("Error openning file.");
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
    ReleaseBuffer(*this);
    m_size = 0;
    g_waveReader = new CWaveReader;
    HRESULT result = g_waveReader->Open(path);
    if (FAILED(result)) {
        ShowSoundError("Bad wave file.");
        return result;
    }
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
    m_size = description.dwBufferBytes;
    return S_OK;
}

HRESULT CSoundBuffer::Fill()
{
    if (g_waveReader == nullptr || m_buffer == nullptr)
        return E_FAIL;
    UINT length = g_waveReader->m_dataChunk.cksize;
    std::unique_ptr<BYTE[]> staging(new (std::nothrow) BYTE[length]);
    if (!staging)
        return E_OUTOFMEMORY;
    UINT delivered = 0;
    HRESULT result = g_waveReader->Read(length, staging.get(), &delivered);
    if (FAILED(result))
        return result;
    g_waveReader->SeekToData();

    // A refill can meet a reader of another file than the one this buffer was made from: copy
    // no more than the data that was read, and no more than the buffer holds.
    if (delivered < m_size)
        return E_FAIL;
    void* region = nullptr;
    DWORD regionBytes = 0;
    result = m_buffer->Lock(0, m_size, &region, &regionBytes, nullptr, nullptr, 0);
    if (FAILED(result))
        return result;
    std::memcpy(region, staging.get(), m_size);
    m_buffer->Unlock(region, m_size, nullptr, 0);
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
    DWORD status = 0;
    m_buffer->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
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
    result = Fill();
    return FAILED(result) ? result : S_OK;
}
