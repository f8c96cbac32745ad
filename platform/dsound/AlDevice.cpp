// The OpenAL side of the sound device. The output mixes 16-bit-or-better stereo at 44100 Hz and
// asks for 256 mono and 256 stereo sources, more than the sounds a caller can start in quick
// succession ever overlap, so a burst of starts never runs out of voices. Its period (and so its
// latency) and its limiter come from the alsoft.conf shipped beside the program, which the library
// reads from the program's folder.
#include "platform/dsound/AlDevice.h"

#include <AL/efx.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/Runtime.h"
#include "platform/dsound/ZeroPages.h"

namespace {

constexpr ALCint kMixRate = 44100;
constexpr ALCint kMonoSources = 256;
constexpr ALCint kStereoSources = 256;
// No sound goes through an effect, so no voice needs a send to one.
constexpr ALCint kAuxiliarySends = 0;
// A name no output carries, to open a device that is not there.
constexpr const char* kMissingOutputName = "no such output";
// The name OpenAL Soft gives its wave-file writer (the full name of an open device, which the
// plain device name is not), whose file is a recording in real time.
constexpr const char* kWaveWriterName = "Wave File Writer";
// Long enough for the tail of the last sound to leave the output, and for a start that follows
// a pause in the playing to find the output still running; short enough that an idle output
// soon sleeps.
constexpr std::chrono::milliseconds kQuietBeforePause{3000};
std::chrono::milliseconds g_quietBeforePause = kQuietBeforePause;

SoundOutputForTest g_choice = SoundOutputForTest::DefaultDevice;
ALCcontext* g_currentContext = nullptr;

// OpenAL Soft makes every context with records for its first 256 voices, several megabytes in one
// block that it clears; a voice's record is written again only once a source plays on it, and
// few sounds ever play at once. The pages of that block that the clearing
// left wholly zero go back to the system before the first source plays on the context (so nothing
// writes them meanwhile), and the voices that come into use take theirs back as they are written.
// The block is told from other new memory by the table of its records that begins it.
constexpr std::uintptr_t kLeastVoiceBlockBytes = 1 << 20;
constexpr std::size_t kLeastVoiceEntries = 64;

void GiveBackUnusedVoices(const std::vector<MemoryRange>& before)
{
    for (const MemoryRange& range : NewMappings(before, PrivateMemoryMappings()))
        if (range.end - range.begin >= kLeastVoiceBlockBytes &&
            StartsWithTableOfItself(range, kLeastVoiceEntries))
            GiveBackZeroPages(range);
}

ALCdevice* OpenLoopback()
{
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

}  // namespace

void AlDevice::Choose(SoundOutputForTest output) { g_choice = output; }

AlDevice* AlDevice::Open()
{
    bool loopback = g_choice == SoundOutputForTest::Loopback;
    Output output = OpenOutput(loopback);
    return output.device ? new AlDevice(std::move(output), loopback) : nullptr;
}

AlDevice::Output AlDevice::OpenOutput(bool loopback)
{
    ALCdevice* device = nullptr;
    if (g_choice == SoundOutputForTest::Missing)
        device = alcOpenDevice(kMissingOutputName);
    else if (loopback)
        device = OpenLoopback();
    else
        device = alcOpenDevice(nullptr);
    if (device == nullptr)
        return {};
    std::vector<ALCint> attributes = {
        ALC_FREQUENCY,      kMixRate,       ALC_MONO_SOURCES,        kMonoSources,
        ALC_STEREO_SOURCES, kStereoSources, ALC_MAX_AUXILIARY_SENDS, kAuxiliarySends};
    if (loopback) {
        // Float samples, so that a test hears the mix exactly, with no dither or limiter.
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    std::vector<MemoryRange> before = PrivateMemoryMappings();
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context == nullptr) {
        alcCloseDevice(device);
        return {};
    }
    return {device, context, std::move(before)};
}

std::chrono::milliseconds AlDevice::SetQuietBeforePause(std::chrono::milliseconds quiet)
{
    return std::exchange(g_quietBeforePause, quiet);
}

AlDevice::AlDevice(Output output, bool loopback) : m_loopback(loopback)
{
    Adopt(std::move(output));
    if (!m_loopback)
        m_pauser = std::thread([this] { PauseWhenQuiet(); });
}

void AlDevice::Adopt(Output output)
{
    {
        const std::lock_guard lock(m_pauseMutex);
        m_mappingsBeforeContext = std::move(output.mappingsBefore);
        m_voicesDue = true;
        m_output = output;
        m_pauseOutput = nullptr;
        m_resumeOutput = nullptr;
        const ALCchar* name = alcGetString(output.device, ALC_ALL_DEVICES_SPECIFIER);
        const bool recording = name != nullptr && std::string_view(name) == kWaveWriterName;
        if (!m_loopback && !recording &&
            alcIsExtensionPresent(output.device, "ALC_SOFT_pause_device")) {
            m_pauseOutput = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
                alcGetProcAddress(output.device, "alcDevicePauseSOFT"));
            m_resumeOutput = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                alcGetProcAddress(output.device, "alcDeviceResumeSOFT"));
            if (m_pauseOutput == nullptr || m_resumeOutput == nullptr)
                m_pauseOutput = nullptr;
        }
        // An output that opens with nothing to play pauses like one that fell quiet.
        if (m_pauseOutput != nullptr && m_soundingVoices == 0)
            m_pauseAt = std::chrono::steady_clock::now() + g_quietBeforePause;
    }
    if (m_loopback) {
        const std::lock_guard lock(m_pauseMutex);
        GiveBackVoicesIfDue();
    }
    m_pauseWake.notify_one();
    ALCint mono = 0;
    ALCint stereo = 0;
    alcGetIntegerv(m_output.device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(m_output.device, ALC_STEREO_SOURCES, 1, &stereo);
    m_voiceLimit = mono + stereo;
    MakeCurrent();
    // Sounds are not placed in space: every buffer goes straight to the left and right outputs.
    alDistanceModel(AL_NONE);
    m_bufferMapping = {};
    if (alIsExtensionPresent("AL_SOFTX_map_buffer")) {
        AlBufferMapping mapping;
        mapping.storage =
            reinterpret_cast<AlBufferMapping::Storage>(alGetProcAddress("alBufferStorageSOFT"));
        mapping.map = reinterpret_cast<AlBufferMapping::Map>(alGetProcAddress("alMapBufferSOFT"));
        mapping.unmap =
            reinterpret_cast<AlBufferMapping::Unmap>(alGetProcAddress("alUnmapBufferSOFT"));
        if (mapping.storage && mapping.map && mapping.unmap)
            m_bufferMapping = mapping;
    }
}

AlDevice::~AlDevice()
{
    if (m_pauser.joinable()) {
        {
            const std::lock_guard lock(m_pauseMutex);
            m_ending = true;
        }
        m_pauseWake.notify_one();
        m_pauser.join();
    }
    MakeCurrent();
    // DeviceGone unregisters each voice, so take them from a copy.
    std::vector<AlBufferVoice*> voices = m_voices;
    for (AlBufferVoice* voice : voices)
        voice->DeviceGone();
    CloseOutput();
}

bool AlDevice::HasOutput()
{
    if (m_output.device == nullptr)
        return false;
    ALCint connected = ALC_FALSE;
    alcGetIntegerv(m_output.device, ALC_CONNECTED, 1, &connected);
    if (connected == ALC_TRUE && !m_disconnectedForTest)
        return true;
    LoseOutput();
    return false;
}

bool AlDevice::HasOrReopensOutput()
{
    if (HasOutput())
        return true;
    int now = ClockMs();
    if (now - m_lastReopenMs < kOutputReopenIntervalMs)
        return false;
    m_lastReopenMs = now;
    Output output = OpenOutput(m_loopback);
    if (output.device == nullptr)
        return false;
    Adopt(std::move(output));
    return true;
}

// A disconnected device never mixes again: its buffers let go of their objects while its context
// still stands, and the output is closed so that the next one can be opened in its place. The
// first attempt to reopen waits a full interval, since a server that has just gone is not back.
void AlDevice::LoseOutput()
{
    MakeCurrent();
    for (AlBufferVoice* voice : m_voices)
        voice->OutputLost();
    CloseOutput();
    m_disconnectedForTest = false;
    m_lastReopenMs = ClockMs();
}

void AlDevice::CloseOutput()
{
    if (m_output.device == nullptr)
        return;
    if (g_currentContext == m_output.context) {
        alcMakeContextCurrent(nullptr);
        g_currentContext = nullptr;
    }
    const std::lock_guard lock(m_pauseMutex);
    m_voicesDue = false;
    m_mappingsBeforeContext.clear();
    alcDestroyContext(m_output.context);
    alcCloseDevice(m_output.device);
    m_output = {};
    m_pauseOutput = nullptr;
    m_resumeOutput = nullptr;
    m_paused = false;
    m_pauseAt.reset();
}

void AlDevice::VoiceStarts()
{
    const std::lock_guard lock(m_pauseMutex);
    GiveBackVoicesIfDue();
    ++m_soundingVoices;
    m_pauseAt.reset();
    if (m_paused) {
        m_resumeOutput(m_output.device);
        m_paused = false;
    }
}

void AlDevice::VoiceEnds()
{
    {
        const std::lock_guard lock(m_pauseMutex);
        if (--m_soundingVoices > 0 || m_pauseOutput == nullptr || m_paused)
            return;
        m_pauseAt = std::chrono::steady_clock::now() + g_quietBeforePause;
    }
    m_pauseWake.notify_one();
}

bool AlDevice::IsPaused()
{
    const std::lock_guard lock(m_pauseMutex);
    return m_paused;
}

// The pausing thread sleeps until a quiet period is due to end; a sound started meanwhile cancels
// it. Nothing else of the device is touched here, so the main thread's AL calls never race it.
void AlDevice::PauseWhenQuiet()
{
    std::unique_lock lock(m_pauseMutex);
    while (!m_ending) {
        GiveBackVoicesIfDue();
        if (!m_pauseAt) {
            m_pauseWake.wait(lock);
        } else if (std::chrono::steady_clock::now() < *m_pauseAt) {
            m_pauseWake.wait_until(lock, *m_pauseAt);
        } else {
            m_pauseAt.reset();
            if (m_soundingVoices == 0 && m_pauseOutput != nullptr && m_output.device != nullptr) {
                m_pauseOutput(m_output.device);
                m_paused = true;
            }
        }
    }
}

void AlDevice::GiveBackVoicesIfDue()
{
    if (!m_voicesDue)
        return;
    m_voicesDue = false;
    GiveBackUnusedVoices(m_mappingsBeforeContext);
    m_mappingsBeforeContext.clear();
}

void AlDevice::MakeCurrent()
{
    if (m_output.context != nullptr && g_currentContext != m_output.context) {
        alcMakeContextCurrent(m_output.context);
        g_currentContext = m_output.context;
    }
}

void AlDevice::Unregister(AlBufferVoice* voice)
{
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

std::vector<float> AlDevice::Render(int frames)
{
    if (!m_loopback || frames <= 0 || !HasOutput())
        return {};
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(m_output.device, "alcRenderSamplesSOFT"));
    if (render == nullptr)
        return {};
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    render(m_output.device, samples.data(), frames);
    return samples;
}

std::int64_t AlDevice::ReportedLatencyNs()
{
    if (m_output.device == nullptr)
        return 0;
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
        alcGetProcAddress(m_output.device, "alcGetInteger64vSOFT"));
    if (get == nullptr)
        return 0;
    ALCint64SOFT latency = 0;
    get(m_output.device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
    return latency;
}
