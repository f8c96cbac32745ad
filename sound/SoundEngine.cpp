// Start and stop of the process's sound device.
#include "sound/SoundEngine.h"

#include "platform/dsound/Com.h"

IDirectSound* g_soundDevice = nullptr;
CWaveReader* g_waveReader = nullptr;

namespace {

// The first version of the buffer description, as the device takes it for its primary buffer.
DSBUFFERDESC PrimaryBufferDescription()
{
    DSBUFFERDESC description{};
    description.dwSize = sizeof(DSBUFFERDESC);
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    description.dwBufferBytes = 0;
    description.dwReserved = 0;
    description.lpwfxFormat = nullptr;
    return description;
}

// 16-bit stereo at 44100 Hz: the device converts every sound's own format to this mix.
WAVEFORMATEX MixingFormat()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.nAvgBytesPerSec = 176400;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    return format;
}

}  // namespace

HRESULT SoundStartup(HWND window)
{
    HRESULT result = CoInitialize(nullptr);
    if (FAILED(result))
        return result;
    result = DirectSoundCreate(nullptr, &g_soundDevice, nullptr);
    if (FAILED(result)) {
        g_soundDevice = nullptr;
        return result;
    }
    result = g_soundDevice->SetCooperativeLevel(window, DSSCL_PRIORITY);
    if (FAILED(result))
        return result;

    DSBUFFERDESC description = PrimaryBufferDescription();
    IDirectSoundBuffer* primary = nullptr;
    result = g_soundDevice->CreateSoundBuffer(&description, &primary, nullptr);
    if (FAILED(result))
        return result;
    WAVEFORMATEX format = MixingFormat();
    result = primary->SetFormat(&format);
    // The device keeps its primary buffer; this reference is not needed past setting the format.
    primary->Release();
    if (FAILED(result))
        return result;
    return S_OK;
}

HRESULT SoundShutdown()
{
    if (g_waveReader) {
        delete g_waveReader;
        g_waveReader = nullptr;
    }
    if (g_soundDevice) {
        g_soundDevice->Release();
        g_soundDevice = nullptr;
    }
    CoUninitialize();
    return S_OK;
}
