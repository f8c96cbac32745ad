#pragma once
// The process's one sound device and the reader of the most recently loaded WAV file. The main
// frame starts the engine while it is created and stops it when it is destroyed.
#include "platform/core/Types.h"
#include "platform/dsound/DirectSound.h"
#include "sound/WaveReader.h"

// Null before SoundStartup and after SoundShutdown.
extern IDirectSound* g_soundDevice;
// Owned by the engine; its file stays open until the next load or shutdown. Null when none.
extern CWaveReader* g_waveReader;

// Initialises the component runtime, opens the device for the window and sets the mixing format
// (16-bit stereo at 44100 Hz). Negative on failure (a device made before the failure stays in
// g_soundDevice for SoundShutdown); otherwise 0.
HRESULT SoundStartup(HWND window);
// Destroys the reader, releases the device (which ends every buffer still alive) and
// uninitialises the runtime. Safe after a failed or partial start. Returns 0.
HRESULT SoundShutdown();
