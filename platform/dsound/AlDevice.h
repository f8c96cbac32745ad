#pragma once
// Inside the sound device: the OpenAL output with its context, shared by the device object and
// every buffer made on it. Not for use outside platform/dsound.
//
// The output can go away while the program runs: the desktop's sound server stops, crashes or is
// restarted, and OpenAL reports the device as no longer connected. The first check that sees it
// closes the dead output and tells every buffer its OpenAL objects are gone (each becomes lost);
// later attempts to reopen, at most one every kOutputReopenIntervalMs, open a fresh output with a
// new context, on which each buffer makes its objects again when it is restored. While no output is
// open every AL call is skipped, so nothing waits on a missing server.
//
// An output whose mixer would only mix silence is paused: once no buffer has been sounding for
// kQuietBeforePauseMs, a thread of the device's own pauses it (so the mixer stops waking the
// machine), and the next Play resumes it before its source starts. Only outputs that play in real
// time to nobody's record are paused: a loopback output mixes only when asked, and the wave-file
// writer's recording must keep the clock's time.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/dsound/DirectSound.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/dsound/ZeroPages.h"

class AlBufferVoice;

// Whether the AL call just made failed; the error is cleared.
inline bool AlFailed() { return alGetError() != AL_NO_ERROR; }

// OpenAL Soft's buffers that can be read back in place (AL_SOFTX_map_buffer, which its headers do
// not declare yet): samples stored with read access may be mapped for reading, and with
// persistent access even while a source plays them.
struct AlBufferMapping {
    using Bits = unsigned int;
    static constexpr Bits kRead = 0x01;
    static constexpr Bits kPersistent = 0x04;
    using Storage = void(AL_APIENTRY*)(ALuint buffer, ALenum format, const ALvoid* data,
                                       ALsizei size, ALsizei frequency, Bits flags);
    using Map = void*(AL_APIENTRY*)(ALuint buffer, ALsizei offset, ALsizei length, Bits access);
    using Unmap = void(AL_APIENTRY*)(ALuint buffer);
    Storage storage = nullptr;  // all null when the output's library has no such buffers
    Map map = nullptr;
    Unmap unmap = nullptr;
};

class AlDevice {
public:
    // What later Open calls open (see SetSoundOutputForTest). A lost output is reopened as the
    // kind it was opened as, except that none can be while Missing is chosen.
    static void Choose(SoundOutputForTest output);
    // Opens the chosen output, mixing 44100 Hz stereo. Null when there is no such output.
    static AlDevice* Open();
    ~AlDevice();  // ends every buffer still registered, then closes the output

    // Whether the output is open and still connected. The check that finds it gone closes it and
    // makes every registered buffer lost.
    bool HasOutput();
    // HasOutput, and when the output is gone and the last attempt is old enough, one attempt to
    // open a new one. Never waits.
    bool HasOrReopensOutput();
    // Every AL call on this device's objects runs with its context current; only while HasOutput.
    void MakeCurrent();
    bool IsLoopback() const { return m_loopback; }
    int VoiceLimit() const { return m_voiceLimit; }
    int VoicesInUse() const { return static_cast<int>(m_voices.size()); }
    // How the current output's buffers are read back; its functions are null when they cannot be.
    const AlBufferMapping& BufferMapping() const { return m_bufferMapping; }
    void Register(AlBufferVoice* voice) { m_voices.push_back(voice); }
    void Unregister(AlBufferVoice* voice);
    // A loopback output's next frames; empty when there is none or it has gone.
    std::vector<float> Render(int frames);
    std::int64_t ReportedLatencyNs();
    // Makes the output read as disconnected at the next check, as a server that went away does.
    void DisconnectForTest() { m_disconnectedForTest = true; }

    // A buffer began to sound (resumes a paused output first), or was seen silent, stopped or
    // gone. Each buffer reports each change once; see SecondaryBuffer::Sounding.
    void VoiceStarts();
    void VoiceEnds();
    bool IsPaused();
    // How long the output stays awake with nothing sounding; tests shorten it.
    static std::chrono::milliseconds SetQuietBeforePause(std::chrono::milliseconds quiet);

private:
    struct Output {
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;
        // The process's private mappings just before the context was made (see
        // GiveBackUnusedVoices).
        std::vector<MemoryRange> mappingsBefore;
    };
    AlDevice(Output output, bool loopback);
    static Output OpenOutput(bool loopback);
    void Adopt(Output output);
    void CloseOutput();
    void LoseOutput();
    void PauseWhenQuiet();
    // Gives back the unused voices of the context last adopted, once; under m_pauseMutex.
    void GiveBackVoicesIfDue();

    Output m_output;
    bool m_loopback;
    int m_voiceLimit = 0;
    AlBufferMapping m_bufferMapping;
    int m_lastReopenMs = 0;
    bool m_disconnectedForTest = false;
    std::vector<AlBufferVoice*> m_voices;

    // The pause, shared with the pausing thread: every field below and every change of m_output
    // happen under m_pauseMutex.
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseWake;
    LPALCDEVICEPAUSESOFT m_pauseOutput = nullptr;  // null when this output is never paused
    LPALCDEVICERESUMESOFT m_resumeOutput = nullptr;
    bool m_paused = false;
    int m_soundingVoices = 0;
    std::optional<std::chrono::steady_clock::time_point> m_pauseAt;
    bool m_ending = false;
    // The new context's unused voices are given back by the pausing thread, off the start-up's
    // way, or by the first VoiceStarts if it comes sooner: no source plays before, so nothing
    // writes them meanwhile.
    bool m_voicesDue = false;
    std::vector<MemoryRange> m_mappingsBeforeContext;
    std::thread m_pauser;
};

// What a buffer must do when its device changes under it.
class AlBufferVoice {
public:
    // The device object is being released before the buffer.
    virtual void DeviceGone() = 0;
    // The output closed: the buffer's OpenAL objects no longer exist and its sound is lost.
    virtual void OutputLost() = 0;

protected:
    ~AlBufferVoice() = default;
};
