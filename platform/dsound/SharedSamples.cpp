// The shared samples of a buffer and its duplicates. OpenAL always gets stereo: a mono sound is
// doubled onto both sides so that it sounds at full level in the middle.
#include "platform/dsound/SharedSamples.h"

#include <algorithm>
#include <cstring>

#include "platform/dsound/AlDevice.h"
#include "platform/dsound/SecondaryBuffer.h"

namespace {

// The samples as stereo frames, whole frames only.
std::vector<std::uint8_t> AsStereo(const std::uint8_t* memory, size_t size,
                                   const WAVEFORMATEX& format)
{
    size_t frameBytes = format.nBlockAlign;
    // The division drops a trailing partial frame: 7 bytes of 16-bit mono make 3 frames, and the
    // last byte is not passed on. nBlockAlign must not be zero.
    size_t frames = size / frameBytes;
    if (format.nChannels == 2)
        return std::vector<std::uint8_t>(memory, memory + frames * frameBytes);
    std::vector<std::uint8_t> stereo(frames * frameBytes * 2);
    if (frameBytes == 1) {
        for (size_t i = 0; i < frames; ++i)
            stereo[2 * i] = stereo[2 * i + 1] = memory[i];
    } else {
        // The two bytes of a sample stay together and in order: frame 1, bytes 2 and 3, goes to
        // bytes 4 and 5 for one side and 6 and 7 for the other.
        for (size_t i = 0; i < frames; ++i) {
            stereo[4 * i] = stereo[4 * i + 2] = memory[2 * i];
            stereo[4 * i + 1] = stereo[4 * i + 3] = memory[2 * i + 1];
        }
    }
    return stereo;
}

}  // namespace

std::shared_ptr<SharedSamples> SharedSamples::Make(AlDevice* device, const WAVEFORMATEX& format,
                                                   DWORD size)
{
    auto samples = std::make_shared<SharedSamples>(device, format);
    samples->m_size = size;
    if (!samples->MakeMemory())
        return nullptr;
    return samples;
}

bool SharedSamples::MakeMemory()
{
    if (m_memory)
        return true;
    m_memory.reset(static_cast<std::uint8_t*>(std::calloc(m_size, 1)));
    if (!m_memory)
        return false;
    if (m_onlyInAlBuffer) {
        if (!ReadBack(m_memory.get())) {
            // Left in place, the zeroed block would pass for the samples at the next call. With it
            // gone and m_onlyInAlBuffer still set, that call tries the read again.
            m_memory.reset();
            return false;
        }
        m_onlyInAlBuffer = false;
    } else if (SilentByte() != 0) {
        std::memset(m_memory.get(), SilentByte(), m_size);
    }
    return true;
}

// OpenAL holds the samples as stereo frames of whole frames of ours; each side is our sample.
bool SharedSamples::ReadBack(std::uint8_t* memory)
{
    const AlBufferMapping& mapping = m_device->BufferMapping();
    const size_t frameBytes = m_format.nBlockAlign;
    const size_t frames = m_size / frameBytes;
    const size_t stereoFrameBytes = m_format.nChannels == 2 ? frameBytes : frameBytes * 2;
    if (mapping.map == nullptr || frames == 0)
        return frames == 0;
    m_device->MakeCurrent();
    // OpenAL keeps an error until it is asked for, so an old one is cleared here lest it be taken
    // for a failure of the map call.
    alGetError();
    const auto* stereo = static_cast<const std::uint8_t*>(
        mapping.map(m_alBuffer, 0, static_cast<ALsizei>(frames * stereoFrameBytes),
                    AlBufferMapping::kRead | AlBufferMapping::kPersistent));
    if (stereo == nullptr || AlFailed())
        return false;
    if (m_format.nChannels == 2) {
        std::memcpy(memory, stereo, frames * frameBytes);
    } else {
        // Both sides hold the same sample, so one is enough: for 16-bit mono, frame 3 is read from
        // byte 12 and written to byte 6.
        for (size_t i = 0; i < frames; ++i)
            std::memcpy(memory + i * frameBytes, stereo + i * stereoFrameBytes, frameBytes);
    }
    mapping.unmap(m_alBuffer);
    alGetError();
    return true;
}

std::uint8_t* SharedSamples::Lock()
{
    if (!MakeMemory())
        return nullptr;
    // Counted only once there is memory, so a Lock that returned null must not be followed by
    // Unlocked.
    ++m_locks;
    return m_memory.get();
}

void SharedSamples::Unlocked()
{
    if (m_locks > 0)
        --m_locks;
}

SharedSamples::SharedSamples(AlDevice* device, const WAVEFORMATEX& format)
    : m_device(device), m_format(format)
{
    m_format.cbSize = 0;
}

SharedSamples::~SharedSamples()
{
    if (m_device == nullptr || m_alBuffer == 0)
        return;
    m_device->MakeCurrent();
    alDeleteBuffers(1, &m_alBuffer);
}

void SharedSamples::Leave(SecondaryBuffer* player)
{
    m_players.erase(std::remove(m_players.begin(), m_players.end(), player), m_players.end());
}

bool SharedSamples::MakeAlBuffer()
{
    if (m_alBuffer != 0)
        return true;
    m_device->MakeCurrent();
    alGetError();
    alGenBuffers(1, &m_alBuffer);
    if (AlFailed()) {
        m_alBuffer = 0;
        return false;
    }
    return true;
}

bool SharedSamples::Upload()
{
    // Memory freed by an earlier upload is read back here, before new data replaces what may be
    // the only copy. After Silence has freed it, a silent block is made instead.
    if (!MakeMemory())
        return false;
    m_device->MakeCurrent();
    for (SecondaryBuffer* player : m_players)
        player->LetGoOfSamples();
    std::vector<std::uint8_t> stereo = AsStereo(m_memory.get(), m_size, m_format);
    ALenum format = m_format.wBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    const AlBufferMapping& mapping = m_device->BufferMapping();
    alGetError();
    // The storage call asks for the same read and persistent access that ReadBack maps with.
    // Without it our memory stays, since the samples could not be fetched back.
    if (mapping.storage != nullptr) {
        mapping.storage(m_alBuffer, format, stereo.data(), static_cast<ALsizei>(stereo.size()),
                        static_cast<ALsizei>(m_format.nSamplesPerSec),
                        AlBufferMapping::kRead | AlBufferMapping::kPersistent);
    } else {
        alBufferData(m_alBuffer, format, stereo.data(), static_cast<ALsizei>(stereo.size()),
                     static_cast<ALsizei>(m_format.nSamplesPerSec));
    }
    m_uploaded = !AlFailed();
    if (!m_uploaded)
        return false;
    for (SecondaryBuffer* player : m_players)
        player->TakeBackSamples();
    // OpenAL's copy now stands for ours, which comes back at the next lock.
    if (mapping.storage != nullptr && m_locks == 0) {
        // Freed only with no lock out, as the caller's pointer leads into it. The flag then makes
        // MakeMemory read the samples back instead of handing out silence.
        m_memory.reset();
        m_onlyInAlBuffer = true;
    }
    return true;
}

void SharedSamples::Silence()
{
    // Still set, this would make the next MakeMemory read the old sound back.
    m_onlyInAlBuffer = false;
    // A lock still out keeps its memory, which holds silence from now on.
    if (m_locks > 0 && m_memory)
        std::memset(m_memory.get(), SilentByte(), m_size);
    else
        m_memory.reset();
}

void SharedSamples::OutputLost()
{
    // With one duplicate this runs twice: the first call silences the samples while the other
    // source still holds the OpenAL buffer, and the second deletes it.
    Silence();
    m_uploaded = false;
    DeleteAlBufferIfUnheld();
}

void SharedSamples::DeviceGone()
{
    // Unlike OutputLost, this keeps our memory; only samples held by OpenAL alone turn to silence.
    m_uploaded = false;
    DeleteAlBufferIfUnheld();
    // While another player's source holds the buffer the device is kept, because the buffer has
    // still to be deleted.
    if (m_alBuffer == 0)
        m_device = nullptr;
}

// Called with the output's context current, as the players' sources go.
void SharedSamples::DeleteAlBufferIfUnheld()
{
    if (m_alBuffer == 0)
        return;
    if (std::any_of(m_players.begin(), m_players.end(),
                    [](SecondaryBuffer* p) { return p->HasSource(); }))
        return;
    alDeleteBuffers(1, &m_alBuffer);
    m_alBuffer = 0;
    // Samples only OpenAL held are gone with its buffer.
    if (m_onlyInAlBuffer)
        Silence();
}
