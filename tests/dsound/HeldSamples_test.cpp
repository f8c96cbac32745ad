// A buffer's samples once the device holds them: a later lock finds what was last written, in
// every format, through a duplicate too, while the buffer plays, and after a second lock was
// written and handed back; a lost buffer's lock finds silence.
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/dsound/LoopbackDevice.h"

namespace {

class HeldSamples : public LoopbackDevice {
protected:
    // The bytes a whole-buffer lock hands out, handed back unchanged.
    static std::vector<std::uint8_t> Contents(IDirectSoundBuffer* buffer)
    {
        void* part = nullptr;
        DWORD bytes = 0;
        if (buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) != DS_OK)
            return {};
        std::vector<std::uint8_t> contents(static_cast<std::uint8_t*>(part),
                                           static_cast<std::uint8_t*>(part) + bytes);
        EXPECT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);
        return contents;
    }

    static void WriteAll(IDirectSoundBuffer* buffer, const std::vector<std::uint8_t>& contents)
    {
        void* part = nullptr;
        DWORD bytes = 0;
        ASSERT_EQ(buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
        ASSERT_EQ(bytes, contents.size());
        std::memcpy(part, contents.data(), bytes);
        ASSERT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);
    }

    // Bytes that differ from one to the next, as no silence or copy of one side does.
    static std::vector<std::uint8_t> Pattern(std::size_t bytes, int seed)
    {
        std::vector<std::uint8_t> pattern(bytes);
        for (std::size_t i = 0; i < bytes; ++i)
            pattern[i] = static_cast<std::uint8_t>(i * 7 + seed);
        return pattern;
    }
};

TEST_F(HeldSamples, ALockFindsWhatWasLastWrittenInEveryFormat)
{
    struct Case {
        const char* what;
        WAVEFORMATEX format;
    };
    const Case cases[] = {
        {"mono 16-bit", Pcm(1, 22050, 16)},
        {"stereo 16-bit", Pcm(2, 44100, 16)},
        {"mono 8-bit", Pcm(1, 11025, 8)},
        {"stereo 8-bit", Pcm(2, 22050, 8)},
    };
    for (const Case& c : cases) {
        IDirectSoundBuffer* buffer = nullptr;
        ASSERT_EQ(Create(c.format, 4000, &buffer), DS_OK) << c.what;
        const std::vector<std::uint8_t> first = Pattern(4000, 1);
        WriteAll(buffer, first);
        EXPECT_EQ(Contents(buffer), first) << c.what;

        // Written again while it plays, and read through a duplicate.
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK) << c.what;
        const std::vector<std::uint8_t> second = Pattern(4000, 5);
        WriteAll(buffer, second);
        RenderForTest(m_device, 64);
        IDirectSoundBuffer* duplicate = Duplicate(buffer);
        ASSERT_NE(duplicate, nullptr) << c.what;
        EXPECT_EQ(Contents(duplicate), second) << c.what;
        EXPECT_EQ(Contents(buffer), second) << c.what;
        buffer->Stop();
    }
}

TEST_F(HeldSamples, ALockStillOutKeepsItsMemoryWhileAnotherIsWrittenAndHandedBack)
{
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(Create(Pcm(1, 44100, 16), 200, &buffer), DS_OK);
    void* first = nullptr;
    DWORD firstBytes = 0;
    ASSERT_EQ(buffer->Lock(0, 100, &first, &firstBytes, nullptr, nullptr, 0), DS_OK);
    WriteAll(buffer, Pattern(200, 3));
    // The first lock's memory is still the buffer's: what it writes is heard and read back.
    std::memset(first, 0x11, firstBytes);
    ASSERT_EQ(buffer->Unlock(first, firstBytes, nullptr, 0), DS_OK);
    std::vector<std::uint8_t> expected = Pattern(200, 3);
    std::memset(expected.data(), 0x11, 100);
    EXPECT_EQ(Contents(buffer), expected);
}

TEST_F(HeldSamples, ALostBufferLocksAsSilenceOnceRestored)
{
    for (WORD bits : {8, 16}) {
        IDirectSoundBuffer* buffer = nullptr;
        ASSERT_EQ(Create(Pcm(1, 44100, bits), 100, &buffer), DS_OK);
        WriteAll(buffer, Pattern(100, 9));
        MarkBufferLostForTest(buffer);
        ASSERT_EQ(buffer->Restore(), DS_OK);
        EXPECT_EQ(Contents(buffer), std::vector<std::uint8_t>(100, bits == 8 ? 0x80 : 0)) << bits;
    }
}

}  // namespace
