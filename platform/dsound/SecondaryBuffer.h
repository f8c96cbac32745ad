#pragma once
// A static sound buffer: the whole sound in memory, mirrored into one OpenAL buffer played by one
// OpenAL source of its own. Not for use outside platform/dsound.
//
// When the device's output goes away the buffer is lost: its OpenAL objects are gone, its memory
// holds silence and it reports DSBSTATUS_BUFFERLOST. Restore then fails with DSERR_NODRIVER,
// without waiting, for as long as the output cannot be reopened; once it can, Restore makes the
// objects again on the new output, at the volume the buffer had, and the owner writes the sound
// in again. A buffer made while the output is away starts out lost in the same way.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/dsound/AlDevice.h"
#include "platform/dsound/DirectSound.h"
#include "platform/dsound/RefCounted.h"

class SecondaryBuffer final : public RefCounted<IDirectSoundBuffer>, private AlBufferVoice {
public:
    // Checks the description and makes the buffer on the device; *result receives the failure.
    static SecondaryBuffer* Create(AlDevice* device, const DSBUFFERDESC& description, HRESULT* result);

    HRESULT GetStatus(DWORD* status) override;
    HRESULT GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD* sizeWritten) override;
    HRESULT SetFormat(const WAVEFORMATEX* format) override;
    HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) override;
    HRESULT SetCurrentPosition(DWORD newPosition) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
        DWORD* bytes2, DWORD flags) override;
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT Stop() override;
    HRESULT Restore() override;
    HRESULT GetVolume(LONG* volume) override;
    HRESULT SetVolume(LONG volume) override;

    void MarkLost(int refusals);

private:
    SecondaryBuffer(AlDevice* device, const WAVEFORMATEX& format, DWORD flags);
    ~SecondaryBuffer() override;
    void DeviceGone() override;
    void OutputLost() override;
    HRESULT MakeAlObjects();
    void DeleteAlObjects();
    // Whether the buffer is lost, after asking the device whether its output is still there.
    bool IsLost();
    ALint SourceState();
    DWORD SourcePosition();
    bool UploadSamples();
    // Tells the device when the buffer begins to sound (at Play) and when it no longer does (seen
    // stopped, stopped by its owner, or its source gone), so that an output with nothing to play
    // can be paused. Until it is seen silent a buffer counts as sounding.
    void Sounding(bool sounding);
    // 8-bit samples are unsigned, so their silence is the middle value.
    std::uint8_t SilentByte() const { return m_format.wBitsPerSample == 8 ? 0x80 : 0; }

    AlDevice* m_device;  // null once the device has been released
    WAVEFORMATEX m_format;
    DWORD m_flags;
    // The samples as Lock hands them out. Taken zeroed from the system, so the pages of a large
    // buffer cost nothing until they are written.
    std::unique_ptr<std::uint8_t, void (*)(void*)> m_memory{nullptr, std::free};
    DWORD m_size = 0;
    bool m_uploaded = false;  // whether OpenAL holds the samples yet
    // Both 0 while the buffer has no objects on the current output (lost with its output).
    ALuint m_alBuffer = 0;
    ALuint m_alSource = 0;
    LONG m_volume = DSBVOLUME_MAX;
    bool m_looping = false;
    DWORD m_startPosition = 0;  // where the next Play starts when the source is not paused
    bool m_lost = false;
    int m_restoreRefusals = 0;
    bool m_sounding = false;
};

// The format rules every secondary buffer is held to.
bool IsPlayableFormat(const WAVEFORMATEX& format);
