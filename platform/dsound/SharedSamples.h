#pragma once
// The samples of one static buffer and of every duplicate made of it: our memory, as Lock hands it
// out, and its copy in one OpenAL buffer, which the sources of all of them play. Not for use
// outside platform/dsound.
//
// Once OpenAL holds the samples and no lock is out, our memory goes (when OpenAL can hand them
// back: see AlBufferMapping): a long loop is then held once, not twice. The next lock makes it
// again from OpenAL's copy, so a lock always finds what was last written.
//
// Every buffer that plays the samples holds them by shared pointer and is listed here as a player,
// so the samples live as long as the last of them, whichever was made first, and no buffer ever
// plays memory that has gone. The OpenAL buffer is deleted only once no player's source holds it:
// when the output goes away (every player loses its source), when the device is released, or with
// the last player.
#include <AL/al.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/dsound/WaveFormat.h"

class AlDevice;
class SecondaryBuffer;

class SharedSamples {
public:
    // Silent samples of the format (cbSize ignored) and size; null when memory is short.
    static std::shared_ptr<SharedSamples> Make(AlDevice* device, const WAVEFORMATEX& format,
                                               DWORD size);
    SharedSamples(AlDevice* device, const WAVEFORMATEX& format);
    ~SharedSamples();  // deletes the OpenAL buffer, if the device still stands
    SharedSamples(const SharedSamples&) = delete;
    SharedSamples& operator=(const SharedSamples&) = delete;

    // Our memory for a lock, made again from OpenAL's copy when it went (with the output's
    // context current); null when memory is short. Every lock is matched by one Unlocked.
    std::uint8_t* Lock();
    void Unlocked();
    // Our memory as the last lock left it; null when it went since.
    std::uint8_t* LockedMemory() const { return m_memory.get(); }
    DWORD Size() const { return m_size; }
    const WAVEFORMATEX& Format() const { return m_format; }
    // Whether OpenAL holds the samples of the memory (since the last upload).
    bool IsUploaded() const { return m_uploaded; }
    ALuint AlBuffer() const { return m_alBuffer; }

    void Join(SecondaryBuffer* player) { m_players.push_back(player); }
    void Leave(SecondaryBuffer* player);

    // Makes the OpenAL buffer on the current output when there is none; false when OpenAL refuses.
    bool MakeAlBuffer();
    // Copies the memory into the OpenAL buffer. OpenAL refuses new data for a buffer a source
    // holds, so every player's source lets go of it and takes it back, each keeping its place and
    // its playing state. False when OpenAL refuses the data (the sources then hold nothing).
    bool Upload();
    // The samples are silence again (the contents are gone until written anew); OpenAL is not
    // told.
    void Silence();
    // The output went away: the samples are silence and OpenAL holds none, and once no player's
    // source holds the OpenAL buffer, it is deleted. Each player calls it after deleting its
    // source.
    void OutputLost();
    // The device is being released: as OutputLost, and the device is not touched again once the
    // OpenAL buffer is gone.
    void DeviceGone();

private:
    void DeleteAlBufferIfUnheld();
    // 8-bit samples are unsigned, so their silence is the middle value.
    std::uint8_t SilentByte() const { return m_format.wBitsPerSample == 8 ? 0x80 : 0; }

    AlDevice* m_device;  // null once the device has been released
    WAVEFORMATEX m_format;
    // Makes our memory: silence, or OpenAL's copy read back. False when it cannot.
    bool MakeMemory();
    bool ReadBack(std::uint8_t* memory);

    // Taken zeroed from the system, so the pages of a large buffer cost nothing until written.
    // Null while the samples are silence, or while only OpenAL holds them (m_onlyInAlBuffer).
    std::unique_ptr<std::uint8_t, void (*)(void*)> m_memory{nullptr, std::free};
    DWORD m_size = 0;
    bool m_uploaded = false;
    bool m_onlyInAlBuffer = false;
    int m_locks = 0;
    ALuint m_alBuffer = 0;  // 0 while there is none on the current output
    std::vector<SecondaryBuffer*> m_players;
};
