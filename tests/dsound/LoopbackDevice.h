#pragma once
// A sound device opened for a test, with the buffers the test makes on it, all released at the
// end of the test; above all the device that mixes into memory, for tests that must hear what
// the device plays.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dsound/DirectSound.h"
#include "platform/dsound/DirectSoundTesting.h"

class SoundDeviceTest : public testing::Test {
protected:
    explicit SoundDeviceTest(SoundOutputForTest output) : m_output(output) {}

    void SetUp() override
    {
        SetSoundOutputForTest(m_output);
        ASSERT_EQ(DirectSoundCreate(nullptr, &m_device, nullptr), DS_OK);
        SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
        ASSERT_EQ(m_device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override
    {
        for (IDirectSoundBuffer* buffer : m_buffers)
            buffer->Release();
        if (m_device)
            m_device->Release();
    }

    static WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits)
    {
        WORD align = static_cast<WORD>(channels * bits / 8);
        return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
    }

    HRESULT Create(WAVEFORMATEX format, DWORD bytes, IDirectSoundBuffer** out,
                   DWORD flags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME)
    {
        DSBUFFERDESC description{sizeof(DSBUFFERDESC), flags, bytes, 0, &format};
        HRESULT result = m_device->CreateSoundBuffer(&description, out, nullptr);
        if (result == DS_OK)
            m_buffers.push_back(*out);
        return result;
    }

    // A 16-bit mono buffer holding the given samples.
    IDirectSoundBuffer* MonoBuffer(const std::vector<std::int16_t>& samples)
    {
        IDirectSoundBuffer* buffer = nullptr;
        DWORD bytes = static_cast<DWORD>(samples.size() * 2);
        EXPECT_EQ(Create(Pcm(1, 44100, 16), bytes, &buffer), DS_OK);
        if (buffer == nullptr)
            return nullptr;
        void* part = nullptr;
        DWORD partBytes = 0;
        EXPECT_EQ(buffer->Lock(0, bytes, &part, &partBytes, nullptr, nullptr, 0), DS_OK);
        std::memcpy(part, samples.data(), bytes);
        EXPECT_EQ(buffer->Unlock(part, partBytes, nullptr, 0), DS_OK);
        return buffer;
    }

    // A duplicate of the buffer, released with the others at the end of the test.
    IDirectSoundBuffer* Duplicate(IDirectSoundBuffer* original)
    {
        IDirectSoundBuffer* duplicate = nullptr;
        EXPECT_EQ(m_device->DuplicateSoundBuffer(original, &duplicate), DS_OK);
        if (duplicate != nullptr)
            m_buffers.push_back(duplicate);
        return duplicate;
    }

    // Releases one of the test's buffers before the end of the test.
    void ReleaseNow(IDirectSoundBuffer* buffer)
    {
        m_buffers.erase(std::find(m_buffers.begin(), m_buffers.end(), buffer));
        buffer->Release();
    }

    static void Write(IDirectSoundBuffer* buffer, const std::vector<std::int16_t>& samples)
    {
        void* part = nullptr;
        DWORD bytes = 0;
        ASSERT_EQ(buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
        ASSERT_EQ(bytes, samples.size() * 2);
        std::memcpy(part, samples.data(), bytes);
        ASSERT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);
    }

    static std::vector<std::int16_t> Contents(IDirectSoundBuffer* buffer)
    {
        void* part = nullptr;
        DWORD bytes = 0;
        EXPECT_EQ(buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
        auto* begin = static_cast<std::int16_t*>(part);
        std::vector<std::int16_t> samples(begin, begin + bytes / 2);
        buffer->Unlock(part, bytes, nullptr, 0);
        return samples;
    }

    // The left channel of the next frames of the mix, in the samples' own 16-bit scale.
    std::vector<double> Left(int frames)
    {
        std::vector<float> mix = RenderForTest(m_device, frames);
        std::vector<double> left;
        for (size_t i = 0; i < mix.size(); i += 2)
            left.push_back(mix[i] * 32768.0);
        return left;
    }

    static bool Silent(const std::vector<double>& samples)
    {
        for (double s : samples)
            if (std::fabs(s) > 1e-3)
                return false;
        return true;
    }

    // The device the test plays through, as a fixture for the loss of the output names it.
    IDirectSound* Output() const { return m_device; }

    static DWORD Status(IDirectSoundBuffer* buffer)
    {
        DWORD status = 0xFFFF;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return status;
    }

    SoundOutputForTest m_output;
    IDirectSound* m_device = nullptr;
    std::vector<IDirectSoundBuffer*> m_buffers;
};

// The device that mixes only when the test asks (Left), so that what it plays is exact.
class LoopbackDevice : public SoundDeviceTest {
protected:
    LoopbackDevice() : SoundDeviceTest(SoundOutputForTest::Loopback) {}
};

// Samples that count up, so a test can tell from any one of them where in the sound it is.
inline std::vector<std::int16_t> Ramp(int count, int start = 100, int step = 10)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(static_cast<std::int16_t>(start + i * step));
    return samples;
}
