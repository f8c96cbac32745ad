// Secondary buffers. The samples live in our own memory (what Lock hands out), shared with every
// duplicate, and are copied into their OpenAL buffer at every Unlock; each buffer plays them
// through an OpenAL source of its own, with direct channels and no spatial processing.
#include "platform/dsound/SecondaryBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Hundredths of a decibel become a linear amplitude factor: 0 gives 1.0, -2000 (20 dB down) gives
// 0.1, and DSBVOLUME_MIN gives 0.00001, which is very quiet but not zero.
float GainOf(LONG volume) { return static_cast<float>(std::pow(10.0, volume / 2000.0)); }

// In these two states the source's own offset is the position. In the others the offset tells
// nothing, and m_startPosition holds it instead.
bool IsPlayingOrPaused(ALint state) { return state == AL_PLAYING || state == AL_PAUSED; }

}  // namespace

bool IsPlayableFormat(const WAVEFORMATEX& format)
{
    if (format.wFormatTag != WAVE_FORMAT_PCM)
        return false;
    if (format.nChannels != 1 && format.nChannels != 2)
        return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16)
        return false;
    if (format.nSamplesPerSec < DSBFREQUENCY_MIN || format.nSamplesPerSec > DSBFREQUENCY_MAX)
        return false;
    // The frame size must agree with the other fields, because positions are converted between
    // bytes and frames with it: 16-bit stereo needs 2 * 16 / 8 = 4.
    return format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

SecondaryBuffer* SecondaryBuffer::Create(AlDevice* device, const DSBUFFERDESC& description,
                                         HRESULT* result)
{
    if (description.lpwfxFormat == nullptr) {
        *result = DSERR_INVALIDPARAM;
        return nullptr;
    }
    if (!IsPlayableFormat(*description.lpwfxFormat)) {
        *result = DSERR_BADFORMAT;
        return nullptr;
    }
    if (description.dwBufferBytes < DSBSIZE_MIN || description.dwBufferBytes > DSBSIZE_MAX) {
        *result = DSERR_INVALIDPARAM;
        return nullptr;
    }
    // Checked before construction, because the constructor registers the buffer and so already
    // takes up a voice.
    if (device->VoicesInUse() >= device->VoiceLimit()) {
        *result = DSERR_ALLOCATED;
        return nullptr;
    }
    std::shared_ptr<SharedSamples> samples =
        SharedSamples::Make(device, *description.lpwfxFormat, description.dwBufferBytes);
    auto* buffer = samples ? new (std::nothrow)
                                 SecondaryBuffer(device, samples, description.dwFlags)
                           : nullptr;
    if (buffer == nullptr) {
        *result = DSERR_OUTOFMEMORY;
        return nullptr;
    }
    // Made while the output is away, the buffer waits, lost, for the owner to restore it.
    if (!device->HasOrReopensOutput()) {
        buffer->m_lost = true;
        *result = DS_OK;
        return buffer;
    }
    *result = buffer->MakeAlObjects();
    if (FAILED(*result)) {
        // The buffer is registered and has joined its samples by now, so it goes through Release,
        // whose destructor undoes both.
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

SecondaryBuffer* SecondaryBuffer::Duplicate(SecondaryBuffer& original, HRESULT* result)
{
    AlDevice* device = original.m_device;
    if (device == nullptr) {
        *result = DSERR_NODRIVER;
        return nullptr;
    }
    // IsLost also checks the output, so a loss noticed just now is refused here before any OpenAL
    // call is made.
    if (original.IsLost()) {
        *result = DSERR_BUFFERLOST;
        return nullptr;
    }
    if (device->VoicesInUse() >= device->VoiceLimit()) {
        *result = DSERR_ALLOCATED;
        return nullptr;
    }
    auto* buffer = new (std::nothrow) SecondaryBuffer(device, original.m_samples, original.m_flags);
    if (buffer == nullptr) {
        *result = DSERR_OUTOFMEMORY;
        return nullptr;
    }
    // Set before MakeAlObjects, which gives the new source its gain from m_volume.
    buffer->m_volume = original.m_volume;
    *result = buffer->MakeAlObjects();
    if (FAILED(*result)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

SecondaryBuffer::SecondaryBuffer(AlDevice* device, std::shared_ptr<SharedSamples> samples,
                                 DWORD flags)
    : m_device(device), m_samples(std::move(samples)), m_flags(flags)
{
    m_device->Register(this);
    m_samples->Join(this);
}

SecondaryBuffer::~SecondaryBuffer()
{
    // After DeviceGone the pointer is null and the source and registration are already gone; only
    // the share in the samples is left to give up.
    if (m_device) {
        DeleteAlObjects();
        m_device->Unregister(this);
    }
    // The samples go with the last buffer that plays them.
    m_samples->Leave(this);
}

void SecondaryBuffer::DeviceGone()
{
    // Needs m_device for the context and for reporting the end of the sound, so the pointer is
    // cleared last. From then on the methods that need the device answer DSERR_NODRIVER.
    DeleteAlObjects();
    m_samples->DeviceGone();
    m_device->Unregister(this);
    m_device = nullptr;
}

// Called while the old output's context is still current, just before it closes.
void SecondaryBuffer::OutputLost()
{
    DeleteAlObjects();
    m_samples->OutputLost();
    // The position belonged to the lost sound. DeleteAlObjects has also left m_alSource at 0, by
    // which Restore knows that it must make the objects again.
    m_startPosition = 0;
    m_lost = true;
    m_restoreRefusals = 0;
}

// The source, and the shared OpenAL buffer when this is the first of its players on the output.
HRESULT SecondaryBuffer::MakeAlObjects()
{
    m_device->MakeCurrent();
    // Clears any error left by earlier calls, so that AlFailed below judges alGenSources alone.
    alGetError();
    alGenSources(1, &m_alSource);
    if (AlFailed()) {
        m_alSource = 0;
        return DSERR_ALLOCATED;
    }
    if (!m_samples->MakeAlBuffer()) {
        DeleteAlObjects();
        return DSERR_OUTOFMEMORY;
    }
    alSourcei(m_alSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(m_alSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(m_alSource, AL_GAIN, GainOf(m_volume));
    // True when another player of the same samples has already uploaded them, as for a duplicate
    // of a written buffer. Otherwise the source stays without a buffer for now, and Play uploads
    // before it starts.
    if (m_samples->IsUploaded())
        alSourcei(m_alSource, AL_BUFFER, static_cast<ALint>(m_samples->AlBuffer()));
    return DS_OK;
}

void SecondaryBuffer::DeleteAlObjects()
{
    // Comes before the early return and while m_device is still set, so the device's count of
    // sounding buffers drops even when there is no source left to delete.
    Sounding(false);
    if (m_alSource == 0)
        return;
    m_device->MakeCurrent();
    alSourceStop(m_alSource);
    // Detached so that this source no longer holds the shared OpenAL buffer, which OpenAL refuses
    // to delete while a source uses it.
    alSourcei(m_alSource, AL_BUFFER, 0);
    alDeleteSources(1, &m_alSource);
    m_alSource = 0;
}

// Passes on changes only, so each VoiceStarts is matched by one VoiceEnds however often a state is
// reported. A sound that runs out by itself is noticed at the next GetStatus or Stop; until then
// it counts as sounding and keeps the output awake.
void SecondaryBuffer::Sounding(bool sounding)
{
    if (sounding == m_sounding || m_device == nullptr)
        return;
    m_sounding = sounding;
    if (sounding)
        m_device->VoiceStarts();
    else
        m_device->VoiceEnds();
}

// HasOutput is called for its effect: if it finds the output gone, it calls OutputLost on this
// buffer, which sets m_lost before it is read here. The caller must have checked that m_device is
// not null.
bool SecondaryBuffer::IsLost()
{
    m_device->HasOutput();
    return m_lost;
}

ALint SecondaryBuffer::SourceState()
{
    // A query that fails leaves this value, so the source then reads as not playing. Making the
    // context current here also serves the callers, whose next OpenAL calls, such as those in
    // SourcePosition, rely on it.
    ALint state = AL_INITIAL;
    m_device->MakeCurrent();
    alGetSourcei(m_alSource, AL_SOURCE_STATE, &state);
    return state;
}

// The source plays stereo frames; the position is told in the buffer's own bytes.
DWORD SecondaryBuffer::SourcePosition()
{
    ALint frame = 0;
    alGetSourcei(m_alSource, AL_SAMPLE_OFFSET, &frame);
    // The offset counts frames whatever the channel count: frame 100 of a 16-bit stereo sound is
    // byte 400, of a 16-bit mono sound byte 200.
    return static_cast<DWORD>(frame) * Format().nBlockAlign;
}

DWORD SecondaryBuffer::CurrentPosition()
{
    return IsPlayingOrPaused(SourceState()) ? SourcePosition() : m_startPosition;
}

// First half of a pair with TakeBackSamples: notes state and position, then detaches the source,
// since OpenAL refuses new data for a buffer still attached to one. Both must be read before the
// stop, which loses them. m_sounding is left alone, so the device sees no end and no new start.
void SecondaryBuffer::LetGoOfSamples()
{
    if (m_alSource == 0)
        return;
    m_heldState = SourceState();
    m_heldPosition = IsPlayingOrPaused(m_heldState) ? SourcePosition() : m_startPosition;
    alSourceStop(m_alSource);
    alSourcei(m_alSource, AL_BUFFER, 0);
}

void SecondaryBuffer::TakeBackSamples()
{
    if (m_alSource == 0)
        return;
    alSourcei(m_alSource, AL_BUFFER, static_cast<ALint>(m_samples->AlBuffer()));
    alSourcef(m_alSource, AL_GAIN, GainOf(m_volume));
    if (!IsPlayingOrPaused(m_heldState)) {
        m_startPosition = m_heldPosition;
        return;
    }
    // Puts the source back as LetGoOfSamples found it. The offset is set before the start, so the
    // sound goes on from the held position and not from the beginning.
    alSourcei(m_alSource, AL_LOOPING, m_looping ? AL_TRUE : AL_FALSE);
    alSourcei(m_alSource, AL_SAMPLE_OFFSET,
              static_cast<ALint>(m_heldPosition / Format().nBlockAlign));
    alSourcePlay(m_alSource);
    // OpenAL pauses only a playing source, so a paused one has to be started first and paused at
    // once.
    if (m_heldState == AL_PAUSED)
        alSourcePause(m_alSource);
}

HRESULT SecondaryBuffer::GetStatus(DWORD* status)
{
    if (status == nullptr)
        return DSERR_INVALIDPARAM;
    *status = 0;
    if (m_device == nullptr)
        return DS_OK;
    if (IsLost()) {
        *status = DSBSTATUS_BUFFERLOST;
        return DS_OK;
    }
    // A source paused by Stop counts as not playing, and the looping bit is reported only together
    // with the playing bit.
    if (SourceState() == AL_PLAYING)
        *status = DSBSTATUS_PLAYING | (m_looping ? DSBSTATUS_LOOPING : 0);
    else
        Sounding(false);
    return DS_OK;
}

HRESULT SecondaryBuffer::GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD* sizeWritten)
{
    if (format == nullptr) {
        if (sizeWritten == nullptr)
            return DSERR_INVALIDPARAM;
        *sizeWritten = sizeof(WAVEFORMATEX);
        return DS_OK;
    }
    if (sizeAllocated < sizeof(WAVEFORMATEX))
        return DSERR_INVALIDPARAM;
    *format = Format();
    if (sizeWritten)
        *sizeWritten = sizeof(WAVEFORMATEX);
    return DS_OK;
}

HRESULT SecondaryBuffer::SetFormat(const WAVEFORMATEX*) { return DSERR_INVALIDCALL; }

HRESULT SecondaryBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor)
{
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    if (IsLost())
        return DSERR_BUFFERLOST;
    DWORD position = CurrentPosition();
    if (playCursor)
        *playCursor = position;
    if (writeCursor)
        *writeCursor = position;
    return DS_OK;
}

HRESULT SecondaryBuffer::SetCurrentPosition(DWORD newPosition)
{
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    if (IsLost())
        return DSERR_BUFFERLOST;
    if (newPosition >= Size())
        return DSERR_INVALIDPARAM;
    const WORD frameBytes = Format().nBlockAlign;
    // Rounded down to a whole frame: with 4-byte frames, 1003 becomes 1000.
    newPosition -= newPosition % frameBytes;
    if (IsPlayingOrPaused(SourceState()))
        alSourcei(m_alSource, AL_SAMPLE_OFFSET, static_cast<ALint>(newPosition / frameBytes));
    else
        m_startPosition = newPosition;
    return DS_OK;
}

HRESULT SecondaryBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                              DWORD* bytes2, DWORD flags)
{
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    if (IsLost())
        return DSERR_BUFFERLOST;
    if (part1 == nullptr || bytes1 == nullptr)
        return DSERR_INVALIDPARAM;
    DWORD size = Size();
    // The cursor replaces the caller's offset, and the entire-buffer flag replaces only the
    // length. With both flags the region therefore starts at the cursor and wraps round to it.
    if (flags & DSBLOCK_FROMWRITECURSOR)
        GetCurrentPosition(nullptr, &offset);
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = size;
    if (offset >= size || bytes == 0 || bytes > size)
        return DSERR_INVALIDPARAM;
    // For a 1000-byte buffer, offset 800 and 400 bytes give a first part of 200 at 800 and a
    // second of 200 at the start.
    DWORD first = std::min(bytes, size - offset);
    DWORD rest = bytes - first;
    // Refused before the samples are locked, so a caller without room for the second part leaves
    // no lock behind.
    if (rest > 0 && (part2 == nullptr || bytes2 == nullptr))
        return DSERR_INVALIDPARAM;
    std::uint8_t* memory = m_samples->Lock();
    if (memory == nullptr)
        return DSERR_OUTOFMEMORY;
    *part1 = memory + offset;
    *bytes1 = first;
    if (part2)
        *part2 = rest > 0 ? memory : nullptr;
    if (bytes2)
        *bytes2 = rest;
    return DS_OK;
}

HRESULT SecondaryBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2)
{
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    auto* begin = m_samples->LockedMemory();
    auto* end = begin + Size();
    auto inside = [begin, end](void* part, DWORD bytes) {
        auto* p = static_cast<std::uint8_t*>(part);
        // Compares the length with the room left after p, so a huge byte count cannot overflow a
        // pointer sum. A null part is accepted only with zero bytes.
        return part == nullptr ? bytes == 0
                               : (p >= begin && p <= end && bytes <= static_cast<size_t>(end - p));
    };
    if (begin == nullptr || part1 == nullptr || !inside(part1, bytes1) || !inside(part2, bytes2))
        return DSERR_INVALIDPARAM;
    // Ends the lock before the check for loss, so that a buffer whose output has gone does not
    // stay locked.
    m_samples->Unlocked();
    // The output went away since the lock: the owner writes the sound again once restored.
    if (IsLost())
        return DSERR_BUFFERLOST;
    return m_samples->Upload() ? DS_OK : DSERR_OUTOFMEMORY;
}

HRESULT SecondaryBuffer::Play(DWORD reserved, DWORD priority, DWORD flags)
{
    if (reserved != 0 || priority != 0)
        return DSERR_INVALIDPARAM;
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    if (IsLost())
        return DSERR_BUFFERLOST;
    // A buffer never written plays its silence; OpenAL gets it only now.
    if (!m_samples->IsUploaded() && !m_samples->Upload())
        return DSERR_OUTOFMEMORY;
    m_looping = (flags & DSBPLAY_LOOPING) != 0;
    // A paused output runs again before the source starts, so the sound begins on time.
    Sounding(true);
    ALint state = SourceState();
    alSourcei(m_alSource, AL_LOOPING, m_looping ? AL_TRUE : AL_FALSE);
    // Playing again while it sounds changes only the looping; the sound is not restarted.
    if (state == AL_PLAYING)
        return DS_OK;
    // A paused source goes on from its own offset. Any other starts at m_startPosition, which is
    // used once and reset, so after running out the next Play begins at 0.
    if (state != AL_PAUSED) {
        alSourcei(m_alSource, AL_SAMPLE_OFFSET,
                  static_cast<ALint>(m_startPosition / Format().nBlockAlign));
        m_startPosition = 0;
    }
    alSourcePlay(m_alSource);
    return DS_OK;
}

HRESULT SecondaryBuffer::Stop()
{
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    // Stopping pauses the source, which keeps its offset for the next Play and for
    // GetCurrentPosition. A lost buffer has nothing to pause and still answers DS_OK.
    if (!IsLost() && SourceState() == AL_PLAYING)
        alSourcePause(m_alSource);
    Sounding(false);
    return DS_OK;
}

HRESULT SecondaryBuffer::Restore()
{
    if (m_device == nullptr)
        return DSERR_NODRIVER;
    if (!IsLost())
        return DS_OK;
    // Lost with its output: first an output to make the objects on. While none can be opened
    // the failure is not DSERR_BUFFERLOST, so that no caller waits and retries for it.
    if (m_alSource == 0) {
        if (!m_device->HasOrReopensOutput())
            return DSERR_NODRIVER;
        HRESULT made = MakeAlObjects();
        if (FAILED(made))
            return made;
    }
    // Counts down the refusals set by MarkLost: with 2, two calls answer DSERR_BUFFERLOST and the
    // third succeeds.
    if (m_restoreRefusals > 0) {
        --m_restoreRefusals;
        return DSERR_BUFFERLOST;
    }
    m_lost = false;
    return DS_OK;
}

HRESULT SecondaryBuffer::GetVolume(LONG* volume)
{
    if (volume == nullptr)
        return DSERR_INVALIDPARAM;
    if (!(m_flags & DSBCAPS_CTRLVOLUME))
        return DSERR_CONTROLUNAVAIL;
    *volume = m_volume;
    return DS_OK;
}

HRESULT SecondaryBuffer::SetVolume(LONG volume)
{
    if (!(m_flags & DSBCAPS_CTRLVOLUME))
        return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    // Kept even when there is no source; MakeAlObjects applies it once one is made.
    m_volume = volume;
    if (m_device && m_alSource) {
        m_device->MakeCurrent();
        alSourcef(m_alSource, AL_GAIN, GainOf(volume));
    }
    return DS_OK;
}

// Another program took the device: the sound stops and its contents, which its duplicates share,
// are gone until the owner restores the buffer and writes them again.
void SecondaryBuffer::MarkLost(int refusals)
{
    if (m_device == nullptr || IsLost())
        return;
    m_device->MakeCurrent();
    alSourceStop(m_alSource);
    Sounding(false);
    // Clears the shared memory before the upload below, so that OpenAL receives the silence too.
    // Only this buffer is marked lost, and it keeps its source, so Restore need not make one.
    m_samples->Silence();
    m_startPosition = 0;
    m_samples->Upload();
    m_lost = true;
    m_restoreRefusals = refusals;
}
