#pragma once
// Inside the sound device: one OpenAL output device with its context, shared by the device object
// and every buffer made on it. Not for use outside platform/dsound.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cstdint>
#include <vector>

#include "platform/dsound/DirectSoundTesting.h"

class AlBufferVoice;

class AlDevice {
public:
    // Opens the output that SetSoundOutputForTest chose (the default device unless a test says
    // otherwise), mixing 44100 Hz stereo. Null when there is no such output.
    static AlDevice* Open(SoundOutputForTest output);
    ~AlDevice();  // ends every buffer still registered, then closes the output

    // Every AL call on this device's objects runs with its context current.
    void MakeCurrent();
    bool IsLoopback() const { return m_loopback; }
    int VoiceLimit() const { return m_voiceLimit; }
    int VoicesInUse() const { return static_cast<int>(m_voices.size()); }
    void Register(AlBufferVoice* voice) { m_voices.push_back(voice); }
    void Unregister(AlBufferVoice* voice);
    std::vector<float> Render(int frames);
    std::int64_t ReportedLatencyNs();

private:
    AlDevice(ALCdevice* device, ALCcontext* context, bool loopback);
    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_loopback;
    int m_voiceLimit = 0;
    std::vector<AlBufferVoice*> m_voices;
};

// What a buffer must do when its device goes away before it does.
class AlBufferVoice {
public:
    virtual void DeviceGone() = 0;

protected:
    ~AlBufferVoice() = default;
};
