#pragma once
// Hooks through which tests reach behind the sound device: render its mix into memory instead of
// a sound card, make it fail to open, or make a buffer lost as if another program had taken the
// device. Nothing in the program calls these.
#include <cstdint>
#include <vector>

#include "platform/dsound/DirectSound.h"

enum class SoundOutputForTest {
    DefaultDevice,  // the normal output
    Loopback,       // a device that mixes only when RenderForTest asks, 44100 Hz stereo
    Missing,        // an output that does not exist: DirectSoundCreate fails
};

// Chooses what later DirectSoundCreate calls open.
void SetSoundOutputForTest(SoundOutputForTest output);

// Mixes the next frames of a loopback device into interleaved stereo samples, left then right,
// full scale 1.0 (2 * frames values). Empty when the device is not a loopback device.
std::vector<float> RenderForTest(IDirectSound* device, int frames);

// Marks the buffer lost: it stops, its contents are gone and Restore refuses refusals times with
// DSERR_BUFFERLOST before it succeeds.
void MarkBufferLostForTest(IDirectSoundBuffer* buffer, int refusals = 0);

// How many buffers the device could still play at once.
int FreeVoicesForTest(IDirectSound* device);

// The latency the device reports for its output, in nanoseconds (0 when it reports none).
std::int64_t ReportedLatencyNsForTest(IDirectSound* device);
