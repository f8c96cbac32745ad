// Opening the device, its primary buffer, the runtime counter, and which buffers it makes.
#include "platform/dsound/Com.h"
#include "tests/dsound/LoopbackDevice.h"

namespace {

TEST(ComRuntime, CountsInitialisationsAndAnswersAlreadyInitialisedAfterTheFirst)
{
    // COM may already be initialised when this test starts, so the first answer expected depends
    // on the count found here.
    int before = ComInitializeCount();
    EXPECT_EQ(CoInitialize(nullptr), before == 0 ? S_OK : S_FALSE);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(ComInitializeCount(), before + 2);
    // S_FALSE counts as a success too, so both calls above need a CoUninitialize of their own to
    // bring the count back.
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(ComInitializeCount(), before);
}

TEST(SoundDevice, OpensTheDefaultOutputAndFailsCleanlyWhenThereIsNone)
{
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    ASSERT_NE(device, nullptr);
    EXPECT_GE(FreeVoicesForTest(device), 256);
    EXPECT_EQ(device->Release(), 0u);

    SetSoundOutputForTest(SoundOutputForTest::Missing);
    // A junk value that is not null, so the check below proves that a failed create clears the
    // pointer and does not just leave it alone.
    device = reinterpret_cast<IDirectSound*>(1);
    EXPECT_LT(DirectSoundCreate(nullptr, &device, nullptr), 0);
    EXPECT_EQ(device, nullptr);
    // The setting outlasts the call, so it is put back before the next create; otherwise the GUID
    // below would be tried against a missing output.
    SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);

    GUID other{1, 2, 3, {4}};
    EXPECT_EQ(DirectSoundCreate(&other, &device, nullptr), DSERR_NODRIVER);
}

TEST(SoundDevice, ThePrimaryBufferTakesOnlyPlayableFormatsAndOnlyAtPriorityLevel)
{
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* primary = nullptr;
    // No cooperative level has been set yet, and without one even making the primary buffer is
    // refused.
    EXPECT_EQ(device->CreateSoundBuffer(&description, &primary, nullptr), DSERR_PRIOLEVELNEEDED);

    ASSERT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
    ASSERT_EQ(device->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    // One frame is 2 channels of 2 bytes, so 4 bytes, and 44100 * 4 = 176400 bytes a second.
    WAVEFORMATEX mix{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    // The normal level is enough to make the primary buffer but not to set its format. The same
    // buffer accepts the same format once the level is raised, so the level is looked up at each
    // call.
    EXPECT_EQ(primary->SetFormat(&mix), DSERR_PRIOLEVELNEEDED);
    ASSERT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    EXPECT_EQ(primary->SetFormat(&mix), DS_OK);
    WAVEFORMATEX odd = mix;
    // Only the frame size differs from the accepted format: 3 bytes where two 16-bit channels take
    // 4.
    odd.nBlockAlign = 3;
    EXPECT_EQ(primary->SetFormat(&odd), DSERR_BADFORMAT);

    // A primary buffer is asked for with a size of 0; the 16 bytes here are what gets it refused.
    DSBUFFERDESC withData{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 16, 0, nullptr};
    IDirectSoundBuffer* refused = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&withData, &refused, nullptr), DSERR_INVALIDPARAM);
    DSBUFFERDESC wrongSize = description;
    wrongSize.dwSize = 20;
    EXPECT_EQ(device->CreateSoundBuffer(&wrongSize, &refused, nullptr), DSERR_INVALIDPARAM);
    primary->Release();
    device->Release();
}

struct FormatCase {
    const char* name;
    WAVEFORMATEX format;
    // The cases refused for their format mostly use 60 bytes, which is a whole number of frames of
    // 2, 3, 4 or 6 bytes, so the size is not what fails them.
    DWORD bytes;
    HRESULT expected;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class BufferFormats : public LoopbackDevice, public testing::WithParamInterface<FormatCase> {};

TEST_P(BufferFormats, TheDeviceMakesBuffersOnlyForSoundsItCanPlay)
{
    const FormatCase& c = GetParam();
    IDirectSoundBuffer* buffer = nullptr;
    int freeBefore = FreeVoicesForTest(m_device);
    EXPECT_EQ(Create(c.format, c.bytes, &buffer), c.expected);
    EXPECT_EQ(buffer != nullptr, c.expected == DS_OK);
    // A voice is taken when the buffer is made, not when it first plays, and a refused buffer must
    // not keep one.
    EXPECT_EQ(FreeVoicesForTest(m_device), freeBefore - (c.expected == DS_OK ? 1 : 0));
}

// The table of cases below is built outside the fixture, where its protected Pcm cannot be
// reached. Pcm(2, 11025, 8) gives frames of 2 * 8 / 8 = 2 bytes and 22050 bytes a second.
constexpr WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits)
{
    WORD align = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

// Changes the tag and frame size and leaves the rest, byte rate included, as Pcm worked it out.
// The block_align_wrong case thus claims 2 bytes a frame beside a byte rate of 176400, which needs
// 4.
constexpr WAVEFORMATEX With(WAVEFORMATEX format, WORD tag, WORD align)
{
    format.wFormatTag = tag;
    format.nBlockAlign = align;
    return format;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BufferFormats,
    testing::Values(
        FormatCase{"mono16", Pcm(1, 44100, 16), 1000, DS_OK},
        FormatCase{"stereo8_at_11025", Pcm(2, 11025, 8), 1000, DS_OK},
        FormatCase{"lowest_rate", Pcm(1, DSBFREQUENCY_MIN, 16), 64, DS_OK},
        FormatCase{"highest_rate", Pcm(2, DSBFREQUENCY_MAX, 16), 64, DS_OK},
        FormatCase{"rate_too_low", Pcm(1, DSBFREQUENCY_MIN - 1, 16), 64, DSERR_BADFORMAT},
        FormatCase{"rate_too_high", Pcm(1, DSBFREQUENCY_MAX + 1, 16), 64, DSERR_BADFORMAT},
        FormatCase{"three_channels", Pcm(3, 44100, 16), 60, DSERR_BADFORMAT},
        FormatCase{"no_channels", Pcm(0, 44100, 16), 60, DSERR_BADFORMAT},
        FormatCase{"24_bits", Pcm(1, 44100, 24), 60, DSERR_BADFORMAT},
        FormatCase{"not_pcm", With(Pcm(1, 44100, 16), 2, 2), 60, DSERR_BADFORMAT},
        FormatCase{"block_align_wrong", With(Pcm(2, 44100, 16), 1, 2), 60, DSERR_BADFORMAT},
        FormatCase{"empty", Pcm(1, 44100, 16), 0, DSERR_INVALIDPARAM},
        FormatCase{"under_minimum", Pcm(1, 44100, 16), DSBSIZE_MIN - 1, DSERR_INVALIDPARAM},
        FormatCase{"minimum", Pcm(1, 44100, 16), DSBSIZE_MIN, DS_OK},
        FormatCase{"over_maximum_refused_before_allocating", Pcm(1, 44100, 16), 0xFFFFFFFFu,
                   DSERR_INVALIDPARAM}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

using Voices = LoopbackDevice;

TEST_F(Voices, ThereAreManyAndWhenNoneIsLeftABufferFailsCleanly)
{
    // The loop below takes exactly this many, so the next request is the first with no voice left.
    int free = FreeVoicesForTest(m_device);
    ASSERT_GE(free, 256);
    std::vector<IDirectSoundBuffer*> held;
    for (int i = 0; i < free; ++i) {
        IDirectSoundBuffer* buffer = nullptr;
        ASSERT_EQ(Create(Pcm(1, 44100, 16), 64, &buffer), DS_OK) << "voice " << i;
        // Looping keeps each voice sounding, so none can end and become free before the test asks
        // for one more.
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }
    IDirectSoundBuffer* none = reinterpret_cast<IDirectSoundBuffer*>(1);
    EXPECT_EQ(Create(Pcm(1, 44100, 16), 64, &none), DSERR_ALLOCATED);
    EXPECT_EQ(none, nullptr);
    // One mix is run with every voice sounding at once.
    RenderForTest(m_device, 64);

    // TearDown releases whatever is still in m_buffers, so the entry must go along with the buffer
    // or it would be released twice.
    m_buffers.back()->Release();
    m_buffers.pop_back();
    IDirectSoundBuffer* again = nullptr;
    EXPECT_EQ(Create(Pcm(1, 44100, 16), 64, &again), DS_OK);
}

TEST_F(Voices, WithoutVolumeControlTheVolumeCannotBeTouched)
{
    IDirectSoundBuffer* buffer = nullptr;
    // These flags replace the default ones of Create, which include DSBCAPS_CTRLVOLUME.
    ASSERT_EQ(Create(Pcm(1, 44100, 16), 64, &buffer, DSBCAPS_STATIC), DS_OK);
    LONG volume = 0;
    EXPECT_EQ(buffer->GetVolume(&volume), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->SetVolume(-100), DSERR_CONTROLUNAVAIL);
}

}  // namespace
