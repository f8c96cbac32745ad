// The OpenAL side of the sound device. The output mixes 16-bit-or-better stereo at 44100 Hz and
// asks for many more sources than notes can ever overlap, so a child hammering the keys never
// runs out of voices. Its period (and so its latency) comes from the alsoft.conf shipped beside
// the program, which the library reads from the program's folder.
#include "platform/dsound/AlDevice.h"

#include <algorithm>

namespace {

constexpr ALCint kMixRate = 44100;
constexpr ALCint kMonoSources = 256;
constexpr ALCint kStereoSources = 256;
// A name no output carries, to open a device that is not there.
constexpr const char* kMissingOutputName = "no such output";

ALCcontext* g_currentContext = nullptr;

ALCdevice* OpenLoopback()
{
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

}  // namespace

AlDevice* AlDevice::Open(SoundOutputForTest output)
{
    bool loopback = output == SoundOutputForTest::Loopback;
    ALCdevice* device = nullptr;
    if (loopback)
        device = OpenLoopback();
    else
        device = alcOpenDevice(output == SoundOutputForTest::Missing ? kMissingOutputName : nullptr);
    if (device == nullptr)
        return nullptr;
    std::vector<ALCint> attributes = {ALC_FREQUENCY, kMixRate, ALC_MONO_SOURCES, kMonoSources,
        ALC_STEREO_SOURCES, kStereoSources};
    if (loopback) {
        // Float samples, so that a test hears the mix exactly, with no dither or limiter.
        attributes.insert(attributes.end(),
            {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    }
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return new AlDevice(device, context, loopback);
}

AlDevice::AlDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : m_device(device), m_context(context), m_loopback(loopback)
{
    ALCint mono = 0;
    ALCint stereo = 0;
    alcGetIntegerv(m_device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(m_device, ALC_STEREO_SOURCES, 1, &stereo);
    m_voiceLimit = mono + stereo;
    MakeCurrent();
    // Sounds are not placed in space: every buffer goes straight to the left and right outputs.
    alDistanceModel(AL_NONE);
}

AlDevice::~AlDevice()
{
    MakeCurrent();
    // DeviceGone unregisters each voice, so take them from a copy.
    std::vector<AlBufferVoice*> voices = m_voices;
    for (AlBufferVoice* voice : voices)
        voice->DeviceGone();
    if (g_currentContext == m_context) {
        alcMakeContextCurrent(nullptr);
        g_currentContext = nullptr;
    }
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void AlDevice::MakeCurrent()
{
    if (g_currentContext != m_context) {
        alcMakeContextCurrent(m_context);
        g_currentContext = m_context;
    }
}

void AlDevice::Unregister(AlBufferVoice* voice)
{
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

std::vector<float> AlDevice::Render(int frames)
{
    if (!m_loopback || frames <= 0)
        return {};
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(m_device, "alcRenderSamplesSOFT"));
    if (render == nullptr)
        return {};
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    render(m_device, samples.data(), frames);
    return samples;
}

std::int64_t AlDevice::ReportedLatencyNs()
{
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
        alcGetProcAddress(m_device, "alcGetInteger64vSOFT"));
    if (get == nullptr)
        return 0;
    ALCint64SOFT latency = 0;
    get(m_device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
    return latency;
}
