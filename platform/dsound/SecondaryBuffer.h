#pragma once
// A static sound buffer: the whole sound in memory, mirrored into one OpenAL buffer, played by one
// OpenAL source of its own. Not for use outside platform/dsound.
//
// A duplicate is a buffer of its own (source, volume, position, playing state) on the samples of
// another: memory and OpenAL buffer are shared (see SharedSamples.h), so making one copies nothing,
// and a write through either is heard in both.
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
#include "platform/dsound/SharedSamples.h"

class SecondaryBuffer final : public RefCounted<IDirectSoundBuffer>, private AlBufferVoice {
public:
    // Checks the description and makes the buffer on the device; *result receives the failure.
    static SecondaryBuffer* Create(AlDevice* device, const DSBUFFERDESC& description,
                                   HRESULT* result);
    // A new buffer on the original's samples, at its volume, stopped at the start; *result
    // receives the failure (DSERR_BUFFERLOST while the original is lost: restore it first).
    static SecondaryBuffer* Duplicate(SecondaryBuffer& original, HRESULT* result);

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
    AlDevice* Device() const { return m_device; }

private:
    friend class SharedSamples;
    SecondaryBuffer(AlDevice* device, std::shared_ptr<SharedSamples> samples, DWORD flags);
    ~SecondaryBuffer() override;
    void DeviceGone() override;
    void OutputLost() override;
    HRESULT MakeAlObjects();
    void DeleteAlObjects();
    // Whether the buffer is lost, after asking the device whether its output is still there.
    bool IsLost();
    ALint SourceState();
    DWORD SourcePosition();
    // Where the source stands in the samples, in bytes, played or not.
    DWORD CurrentPosition();
    // While the shared samples take new data: the source lets go of them, remembering its place
    // and state, then takes them back and goes on from there. Nothing without a source.
    void LetGoOfSamples();
    void TakeBackSamples();
    bool HasSource() const { return m_alSource != 0; }
    DWORD Size() const { return m_samples->Size(); }
    const WAVEFORMATEX& Format() const { return m_samples->Format(); }
    // Tells the device when the buffer begins to sound (at Play) and when it no longer does (seen
    // stopped, stopped by its owner, or its source gone), so that an output with nothing to play
    // can be paused. Until it is seen silent a buffer counts as sounding.
    void Sounding(bool sounding);

    AlDevice* m_device;                        // null once the device has been released
    std::shared_ptr<SharedSamples> m_samples;  // never null
    DWORD m_flags;
    // 0 while the buffer has no source on the current output (lost with its output).
    ALuint m_alSource = 0;
    LONG m_volume = DSBVOLUME_MAX;
    bool m_looping = false;
    DWORD m_startPosition = 0;  // where the next Play starts when the source is not paused
    bool m_lost = false;
    int m_restoreRefusals = 0;
    bool m_sounding = false;
    // What LetGoOfSamples remembered for TakeBackSamples.
    ALint m_heldState = AL_INITIAL;
    DWORD m_heldPosition = 0;
};

// The format rules every secondary buffer is held to.
bool IsPlayableFormat(const WAVEFORMATEX& format);
