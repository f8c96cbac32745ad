#pragma once
// Hooks through which tests reach behind the sound device: render its mix into memory instead of
// a sound card, make it fail to open, make a buffer lost as if another program had taken the
// device, or make the whole output go away as a sound server that stops does. Nothing in the
// program calls these.
#include <cstdint>
#include <vector>

#include "platform/dsound/DirectSound.h"

enum class SoundOutputForTest {
    DefaultDevice,  // the normal output
    Loopback,       // a device that mixes only when RenderForTest asks, 44100 Hz stereo
    Missing,        // an output that does not exist: DirectSoundCreate fails, and no lost output
                    // can be reopened
};

// Chooses what later DirectSoundCreate calls open. A lost output is reopened as the kind it was.
void SetSoundOutputForTest(SoundOutputForTest output);

// Mixes the next frames of a loopback device into interleaved stereo samples, left then right,
// full scale 1.0 (2 * frames values). Empty when the device is not a loopback device.
std::vector<float> RenderForTest(IDirectSound* device, int frames);

// Marks the buffer lost: it stops, its contents (which its duplicates share) are gone and Restore
// refuses refusals times with DSERR_BUFFERLOST before it succeeds.
void MarkBufferLostForTest(IDirectSoundBuffer* buffer, int refusals = 0);

// Makes the device's output read as disconnected at its next check: every buffer becomes lost, and
// the output is reopened (no sooner than kOutputReopenIntervalMs after the loss, by the runtime
// clock) as soon as a restore asks while SetSoundOutputForTest does not choose Missing.
void DisconnectOutputForTest(IDirectSound* device);

// The steps of setting a device up that a test can make fail, as a driver may refuse them.
enum class DeviceStepForTest { None, CooperativeLevel, PrimaryBuffer, PrimaryFormat };

// The next call of that step, on any device, fails (once).
void FailNextDeviceStepForTest(DeviceStepForTest step);

// How many device objects are alive: made and not yet released by their last holder.
int LiveDevicesForTest();

// How many buffers the device could still play at once.
int FreeVoicesForTest(IDirectSound* device);

// The latency the device reports for its output, in nanoseconds (0 when it reports none).
std::int64_t ReportedLatencyNsForTest(IDirectSound* device);

// Whether the device's output is paused for having had nothing to play (a loopback output never
// is); the next Play resumes it.
bool IsOutputPausedForTest(IDirectSound* device);

// How long an output stays running with nothing sounding before it is paused; a few seconds
// unless a test sets it. Applies to quiet periods that begin afterwards; returns the time before.
int SetQuietBeforePauseForTest(int milliseconds);
