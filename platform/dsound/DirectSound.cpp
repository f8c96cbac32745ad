// The device object: cooperative level, the primary buffer that carries the mixing format, and
// the making of secondary buffers. The test hooks live here too, as they reach behind the
// interfaces to the device and buffer objects.
#include "platform/dsound/DirectSound.h"

#include <new>

#include "platform/dsound/AlDevice.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/dsound/RefCounted.h"
#include "platform/dsound/SecondaryBuffer.h"

namespace {

// Holds one pending failure at most: arming another step before this one is reached replaces it.
DeviceStepForTest g_failingStep = DeviceStepForTest::None;
int g_liveDevices = 0;

// True once when a test asked this step to fail.
bool StepFailsForTest(DeviceStepForTest step)
{
    // A step that does not match leaves the request armed, so it can wait through any number of
    // other steps.
    if (g_failingStep != step)
        return false;
    // Disarmed before answering, so only one call fails and a retry of the same step goes through.
    g_failingStep = DeviceStepForTest::None;
    return true;
}

// The primary buffer stands for the device's own mix; only its format can be set.
class PrimaryBuffer final : public RefCounted<IDirectSoundBuffer> {
public:
    // A device starts with the plain mix of 8-bit stereo at 22050 Hz until its owner sets one.
    explicit PrimaryBuffer(DWORD* cooperativeLevel) : m_cooperativeLevel(cooperativeLevel)
    {
        // The derived fields must agree: 2 channels of 8 bits make 2 bytes a frame, and 22050
        // frames a second make 44100 bytes a second.
        m_format = {WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0};
    }
    HRESULT GetStatus(DWORD* status) override
    {
        if (status == nullptr)
            return DSERR_INVALIDPARAM;
        *status = 0;
        return DS_OK;
    }
    HRESULT GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD* sizeWritten) override
    {
        if (format == nullptr || sizeAllocated < sizeof(WAVEFORMATEX))
            return DSERR_INVALIDPARAM;
        *format = m_format;
        if (sizeWritten)
            *sizeWritten = sizeof(WAVEFORMATEX);
        return DS_OK;
    }
    // The output keeps mixing 44100 Hz stereo; the format asked for is checked and remembered.
    HRESULT SetFormat(const WAVEFORMATEX* format) override
    {
        if (format == nullptr)
            return DSERR_INVALIDPARAM;
        // An orphaned buffer is refused first, so it does not use up a failure that a test has
        // armed.
        if (m_cooperativeLevel == nullptr || StepFailsForTest(DeviceStepForTest::PrimaryFormat))
            return DSERR_NODRIVER;
        // The level is read through the pointer on each call, so raising it after the primary
        // buffer was made takes effect here. DSSCL_NORMAL (1) is refused, DSSCL_PRIORITY (2) and
        // above pass.
        if (*m_cooperativeLevel < DSSCL_PRIORITY)
            return DSERR_PRIOLEVELNEEDED;
        if (!IsPlayableFormat(*format))
            return DSERR_BADFORMAT;
        m_format = *format;
        // Only the fixed structure is copied, so any extra bytes the caller's cbSize announced are
        // not kept and must not be reported by GetFormat.
        m_format.cbSize = 0;
        return DS_OK;
    }
    // The device is going away while someone still holds this buffer.
    void Orphan() { m_cooperativeLevel = nullptr; }
    // There is no sample memory behind this buffer, so calls on cursors and memory are refused,
    // while Play, Stop and Restore succeed without doing anything.
    HRESULT GetCurrentPosition(DWORD*, DWORD*) override { return DSERR_INVALIDCALL; }
    HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override
    {
        return DSERR_INVALIDCALL;
    }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Play(DWORD, DWORD, DWORD) override { return DS_OK; }
    HRESULT Stop() override { return DS_OK; }
    HRESULT Restore() override { return DS_OK; }
    HRESULT GetVolume(LONG*) override { return DSERR_CONTROLUNAVAIL; }
    HRESULT SetVolume(LONG) override { return DSERR_CONTROLUNAVAIL; }

private:
    ~PrimaryBuffer() override = default;
    // Points into the owning SoundDevice and is not owned. Null once that device has gone.
    DWORD* m_cooperativeLevel;
    WAVEFORMATEX m_format;
};

// Owns the output and one reference to the primary buffer. Secondary buffers are handed to the
// caller and not kept here; the output knows them as registered voices.
class SoundDevice final : public RefCounted<IDirectSound> {
public:
    explicit SoundDevice(AlDevice* device) : m_device(device) { ++g_liveDevices; }
    HRESULT SetCooperativeLevel(HWND, DWORD level) override
    {
        if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
            return DSERR_INVALIDPARAM;
        if (StepFailsForTest(DeviceStepForTest::CooperativeLevel))
            return DSERR_GENERIC;
        // Reached only when both checks pass, so a refused call leaves the earlier level in force.
        m_cooperativeLevel = level;
        return DS_OK;
    }
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                              void* outer) override
    {
        if (buffer == nullptr)
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (description == nullptr || description->dwSize != sizeof(DSBUFFERDESC) ||
            outer != nullptr)
            return DSERR_INVALIDPARAM;
        if (description->dwFlags & DSBCAPS_PRIMARYBUFFER)
            return CreatePrimary(*description, buffer);
        // Create reports its outcome through result, which is passed on unchanged.
        HRESULT result = DS_OK;
        *buffer = SecondaryBuffer::Create(m_device, *description, &result);
        return result;
    }
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                 IDirectSoundBuffer** duplicate) override
    {
        if (duplicate == nullptr)
            return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        if (original == nullptr)
            return DSERR_INVALIDPARAM;
        // Compared before the cast, because the primary buffer would fail the cast too and get
        // DSERR_INVALIDPARAM instead of DSERR_INVALIDCALL.
        if (original == m_primary)
            return DSERR_INVALIDCALL;
        auto* secondary = dynamic_cast<SecondaryBuffer*>(original);
        // A buffer of another device is refused. One whose Device() is null passes, and Duplicate
        // decides its result.
        if (secondary == nullptr ||
            (secondary->Device() != m_device && secondary->Device() != nullptr))
            return DSERR_INVALIDPARAM;
        HRESULT result = DS_OK;
        *duplicate = SecondaryBuffer::Duplicate(*secondary, &result);
        return result;
    }
    AlDevice* Device() { return m_device; }

private:
    ~SoundDevice() override
    {
        if (m_primary) {
            // Orphan comes before Release, which may destroy the buffer. If a caller still holds
            // it, it lives on and SetFormat answers DSERR_NODRIVER rather than reading the level
            // of a destroyed device.
            m_primary->Orphan();
            m_primary->Release();
        }
        // Ends every buffer still registered by calling its DeviceGone, then closes the output.
        delete m_device;
        --g_liveDevices;
    }
    HRESULT CreatePrimary(const DSBUFFERDESC& description, IDirectSoundBuffer** buffer)
    {
        if (description.dwBufferBytes != 0 || description.lpwfxFormat != nullptr)
            return DSERR_INVALIDPARAM;
        // Any level will do here, even DSSCL_NORMAL; the stricter demand for DSSCL_PRIORITY comes
        // in SetFormat.
        if (m_cooperativeLevel == 0)
            return DSERR_PRIOLEVELNEEDED;
        if (StepFailsForTest(DeviceStepForTest::PrimaryBuffer))
            return DSERR_OUTOFMEMORY;
        // One primary buffer serves every request, so a format set through one pointer is seen
        // through the others. The device keeps the first reference, and the format therefore
        // survives a caller's Release.
        if (m_primary == nullptr) {
            m_primary = new (std::nothrow) PrimaryBuffer(&m_cooperativeLevel);
            if (m_primary == nullptr)
                return DSERR_OUTOFMEMORY;
        }
        // This reference is the caller's, apart from the one the device gives up in its
        // destructor.
        m_primary->AddRef();
        *buffer = m_primary;
        return DS_OK;
    }

    AlDevice* m_device;
    // 0 means no level has been set yet, a value SetCooperativeLevel itself refuses.
    DWORD m_cooperativeLevel = 0;
    PrimaryBuffer* m_primary = nullptr;
};

}  // namespace

HRESULT DirectSoundCreate(LPCGUID device, IDirectSound** directSound, void* outer)
{
    if (directSound == nullptr || outer != nullptr)
        return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (device != nullptr)
        return DSERR_NODRIVER;  // only the default output is offered
    AlDevice* output = AlDevice::Open();
    if (output == nullptr)
        return DSERR_NODRIVER;
    auto* created = new (std::nothrow) SoundDevice(output);
    if (created == nullptr) {
        // No SoundDevice took ownership, so the output must be closed here.
        delete output;
        return DSERR_OUTOFMEMORY;
    }
    *directSound = created;
    return DS_OK;
}

void SetSoundOutputForTest(SoundOutputForTest output) { AlDevice::Choose(output); }

// The failure stays armed until that step is next reached; passing None cancels it.
void FailNextDeviceStepForTest(DeviceStepForTest step) { g_failingStep = step; }

int LiveDevicesForTest() { return g_liveDevices; }

// Only sets a mark: buffers become lost at the next HasOutput check, not during this call.
void DisconnectOutputForTest(IDirectSound* device)
{
    if (device)
        static_cast<SoundDevice*>(device)->Device()->DisconnectForTest();
}

// The cast relies on the device having come from DirectSoundCreate. The samples are interleaved
// stereo, so 100 frames give 200 floats.
std::vector<float> RenderForTest(IDirectSound* device, int frames)
{
    return device ? static_cast<SoundDevice*>(device)->Device()->Render(frames)
                  : std::vector<float>{};
}

void MarkBufferLostForTest(IDirectSoundBuffer* buffer, int refusals)
{
    // A null pointer or the primary buffer fails the cast and is left alone.
    if (auto* secondary = dynamic_cast<SecondaryBuffer*>(buffer))
        secondary->MarkLost(refusals);
}

int FreeVoicesForTest(IDirectSound* device)
{
    AlDevice* output = static_cast<SoundDevice*>(device)->Device();
    // Counts registered buffers, not sounding ones: with a limit of 512 and 3 registered, 509 are
    // free. The device must not be null.
    return output->VoiceLimit() - output->VoicesInUse();
}

std::int64_t ReportedLatencyNsForTest(IDirectSound* device)
{
    return static_cast<SoundDevice*>(device)->Device()->ReportedLatencyNs();
}

bool IsOutputPausedForTest(IDirectSound* device)
{
    return device != nullptr && static_cast<SoundDevice*>(device)->Device()->IsPaused();
}

// Returns the previous period so that a test can put it back. A pause already scheduled keeps its
// old deadline.
int SetQuietBeforePauseForTest(int milliseconds)
{
    return static_cast<int>(
        AlDevice::SetQuietBeforePause(std::chrono::milliseconds(milliseconds)).count());
}
