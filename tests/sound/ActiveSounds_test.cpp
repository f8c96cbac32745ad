// The timer's walk over the sounds in flight: fading older sounds under newer ones and removing
// the finished.
#include "platform/framework/Array.h"
#include "sound/ActiveSounds.h"
#include "tests/sound/fixtures/SoundEngineFixture.h"

namespace {

class ActiveSoundsWalk : public SoundEngineOnLoopback {
protected:
    void TearDown() override
    {
        for (auto i = 0; i < m_sounds.GetSize(); ++i)
            m_sounds[i].Release();
        m_sounds.RemoveAll();
        SoundEngineOnLoopback::TearDown();
    }

    // Starts a sound of the given length and appends it, as a key press does.
    void Start(int frames, bool looping = false)
    {
        CSoundBuffer sound;
        ASSERT_EQ(
            sound.Load(Constant("note" + std::to_string(m_sounds.GetSize()) + ".wav", frames, 1000)
                           .c_str()),
            0);
        ASSERT_EQ(sound.Play(looping), S_OK);
        m_sounds.Add(sound);
    }

    std::vector<LONG> Volumes()
    {
        std::vector<LONG> volumes;
        for (auto i = 0; i < m_sounds.GetSize(); ++i) {
            LONG volume = 1;
            EXPECT_EQ(m_sounds[i].m_buffer->GetVolume(&volume), DS_OK);
            volumes.push_back(volume);
        }
        return volumes;
    }

    CArray<CSoundBuffer> m_sounds;
};

TEST_F(ActiveSoundsWalk, ThreeOverlappingNotesLose80And40AndNothingPerTick)
{
    Start(44100);
    Start(44100);
    Start(44100);
    FadeActiveSounds(m_sounds);
    EXPECT_EQ(Volumes(), (std::vector<LONG>{-80, -40, 0}));
    FadeActiveSounds(m_sounds);
    EXPECT_EQ(Volumes(), (std::vector<LONG>{-160, -80, 0}));
}

TEST_F(ActiveSoundsWalk, ALoneSoundKeepsItsVolumeAndLeavesAtTheFirstTickAfterItEnds)
{
    Start(100);
    FadeActiveSounds(m_sounds);
    EXPECT_EQ(Volumes(), (std::vector<LONG>{0}));
    Hear(99);
    FadeActiveSounds(m_sounds);
    ASSERT_EQ(m_sounds.GetSize(), 1);
    Hear(10);
    FadeActiveSounds(m_sounds);
    EXPECT_EQ(m_sounds.GetSize(), 0);
}

TEST_F(ActiveSoundsWalk, AFinishedFirstSoundIsRemovedAndTheOneBehindItExaminedInTheSamePass)
{
    Start(50);  // ends first
    Start(44100, true);
    Start(44100, true);
    Hear(60);
    FadeActiveSounds(m_sounds);
    ASSERT_EQ(m_sounds.GetSize(), 2);
    // Two left: the older loses 40 for the one newer sound, counted after the removal.
    EXPECT_EQ(Volumes(), (std::vector<LONG>{-40, 0}));
}

TEST_F(ActiveSoundsWalk, EmptyRecordsAndFinishedSoundsAnywhereAreRemovedKeepingTheOrder)
{
    Start(44100, true);
    m_sounds.Add(CSoundBuffer{});  // a load that failed and showed its boxes
    Start(30);
    Start(44100, true);
    IDirectSoundBuffer* first = m_sounds[0].m_buffer;
    IDirectSoundBuffer* last = m_sounds[3].m_buffer;
    Hear(40);
    int freeBefore = FreeVoicesForTest(g_soundDevice);
    FadeActiveSounds(m_sounds);
    ASSERT_EQ(m_sounds.GetSize(), 2);
    EXPECT_EQ(m_sounds[0].m_buffer, first);
    EXPECT_EQ(m_sounds[1].m_buffer, last);
    EXPECT_EQ(FreeVoicesForTest(g_soundDevice), freeBefore + 1);  // the finished one was released
    // The first was faded while all four were still counted: three newer records, 120.
    EXPECT_EQ(Volumes(), (std::vector<LONG>{-120, 0}));
}

TEST_F(ActiveSoundsWalk, TheFadeStopsAtSilence)
{
    Start(44100, true);
    Start(44100, true);
    ASSERT_EQ(m_sounds[0].m_buffer->SetVolume(-9990), DS_OK);
    FadeActiveSounds(m_sounds);
    EXPECT_EQ(Volumes(), (std::vector<LONG>{DSBVOLUME_MIN, 0}));
    FadeActiveSounds(m_sounds);
    EXPECT_EQ(Volumes(), (std::vector<LONG>{DSBVOLUME_MIN, 0}));
}

}  // namespace
