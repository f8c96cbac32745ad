// The note sounds of the voice in use, kept once loaded: every press is a duplicate of its own,
// heard through a device that mixes into memory, with no file read after the first; a change of
// voice lets the old sounds go; a file that does not load says so at every press; and kept sounds
// come back from their files after the output was lost.
#include <filesystem>

#include "platform/core/Runtime.h"
#include "sound/BufferFiles.h"
#include "sound/KeptSounds.h"
#include "tests/sound/fixtures/SoundEngineFixture.h"
#include "tests/support/SoundServerLoss.h"

namespace {

class NoteSoundsKept : public SoundEngineOnLoopback {
protected:
    void TearDown() override
    {
        m_notes.Release();
        SoundEngineOnLoopback::TearDown();
    }
    // A press of the note: a new sound, started, kept to the end of the test.
    CSoundBuffer& Press(int voice, int note, const std::string& path)
    {
        CSoundBuffer& sound = NewRecord();
        m_lastResult = m_notes.NewSound(voice, note, path.c_str(), sound);
        if (m_lastResult == S_OK) {
            EXPECT_EQ(sound.Play(false), S_OK);
        }
        return sound;
    }
    std::vector<double> Part(const std::vector<double>& heard, int begin, int end)
    {
        return {heard.begin() + begin, heard.begin() + end};
    }

    CKeptSounds m_notes;
    HRESULT m_lastResult = S_OK;
};

TEST_F(NoteSoundsKept, EveryPressIsASoundOfItsOwnOnTheSamplesReadAtTheFirst)
{
    const std::string path = Constant("E.wav", 300, 1000);
    const int freeVoices = FreeVoicesForTest(g_soundDevice);
    CSoundBuffer& first = Press(0, 4, path);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_EQ(first.m_size, 600u);
    EXPECT_EQ(m_notes.KeptCount(), 1);
    EXPECT_EQ(FreeVoicesForTest(g_soundDevice), freeVoices - 2);  // the kept sound and the press
    Hear(100);
    // Each fades on its own: the older is lowered (gliding there over one mix), the newer will not
    // be.
    ASSERT_EQ(first.m_buffer->SetVolume(-600), DS_OK);
    Hear(100);

    // The file is not read again: gone from the disk, the note still sounds.
    std::filesystem::remove(path);
    CSoundBuffer& second = Press(0, 4, path);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_NE(second.m_buffer, first.m_buffer);
    EXPECT_EQ(second.m_size, 600u);
    LONG volume = 1;
    ASSERT_EQ(second.m_buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, 0);
    std::vector<double> heard = Hear(400);
    const double lowered = 1000 * std::pow(10.0, -600 / 2000.0);
    EXPECT_TRUE(AllNear(Part(heard, 0, 100), lowered + 1000));
    EXPECT_TRUE(AllNear(Part(heard, 100, 300), 1000));
    EXPECT_TRUE(AllNear(Part(heard, 300, 400), 0));
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(NoteSoundsKept, AnotherVoiceLetsTheKeptSoundsGoWhileTheirPressesPlayOn)
{
    const std::string english = Constant("English/C.wav", 400, 1000);
    const std::string flute = Constant("Flute/C.wav", 100, 2000);
    const int freeVoices = FreeVoicesForTest(g_soundDevice);
    CSoundBuffer& sung = Press(0, 0, english);
    Press(0, 7, Constant("English/G.wav", 10, 5));
    EXPECT_EQ(m_notes.KeptCount(), 2);
    Hear(100);

    CSoundBuffer& played = Press(3, 0, flute);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_EQ(m_notes.Set(), 3);
    EXPECT_EQ(m_notes.KeptCount(), 1);
    EXPECT_EQ(played.m_size, 200u);
    // The sung C plays on to its end over the flute's.
    std::vector<double> heard = Hear(400);
    EXPECT_TRUE(AllNear(Part(heard, 0, 100), 3000));
    EXPECT_TRUE(AllNear(Part(heard, 100, 300), 1000));
    EXPECT_TRUE(AllNear(Part(heard, 300, 400), 0));
    EXPECT_FALSE(sung.IsPlaying());

    // Back to the first voice, its notes are read afresh.
    Constant("English/C.wav", 50, -700);
    CSoundBuffer& again = Press(0, 0, english);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_EQ(again.m_size, 100u);
    EXPECT_TRUE(AllNear(Part(Hear(50), 0, 50), -700));

    // Once released here and by their holders, no sound is left on the device.
    m_notes.Release();
    EXPECT_EQ(m_notes.Set(), -1);
    for (CSoundBuffer& sound : m_records)
        sound.Release();
    EXPECT_EQ(FreeVoicesForTest(g_soundDevice), freeVoices);
}

TEST_F(NoteSoundsKept, AFileThatDoesNotLoadShowsItsBoxesAtEveryPressUntilItIsThere)
{
    const std::string path = (m_folder / "D.wav").string();
    const std::vector<std::string> twoBoxes{"Bad wave file.", "Error opening file."};
    for (int press = 0; press < 2; ++press) {
        CSoundBuffer& sound = Press(0, 2, path);
        EXPECT_EQ(m_lastResult, 1);
        EXPECT_EQ(sound.m_buffer, nullptr);
        EXPECT_EQ(m_notes.KeptCount(), 0);
    }
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{twoBoxes[0], twoBoxes[1], twoBoxes[0], twoBoxes[1]}));

    Constant("D.wav", 20, 1500);
    CSoundBuffer& sound = Press(0, 2, path);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_TRUE(AllNear(Part(Hear(20), 0, 20), 1500));
    EXPECT_EQ(m_dialogs.Requests().size(), 4u);
    EXPECT_EQ(sound.m_size, 40u);
}

using NoteSoundsThroughALoss = SoundServerLoss<NoteSoundsKept>;

TEST_F(NoteSoundsThroughALoss, KeptSoundsAndTheirPressesComeBackWithTheirOwnFilesSamples)
{
    const std::string c = Constant("C.wav", 200, 1000);
    const std::string e = Constant("E.wav", 200, 2000);
    CSoundBuffer& before = Press(0, 0, c);
    Press(0, 4, e);
    Lose();
    EXPECT_TRUE(before.IsLost());

    // Away: a press fails at once and shows nothing.
    CSoundBuffer& away = Press(0, 0, c);
    EXPECT_LT(m_lastResult, 0);
    EXPECT_EQ(away.m_buffer, nullptr);

    // Back: the next press of C refills its kept sound from C's file, whatever was loaded last.
    Return();
    CSoundBuffer& after = Press(0, 0, c);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_TRUE(AllNear(Part(Hear(200), 0, 200), 1000));
    // A press made before the loss comes back from its own file too, when it is played again.
    ASSERT_EQ(before.Play(false), S_OK);
    ASSERT_EQ(after.Play(false), S_OK);
    std::vector<double> heard = Hear(250);
    EXPECT_TRUE(AllNear(Part(heard, 0, 200), 2000));
    EXPECT_TRUE(AllNear(Part(heard, 200, 250), 0));
    CSoundBuffer& other = Press(0, 4, e);
    ASSERT_EQ(m_lastResult, S_OK);
    EXPECT_TRUE(AllNear(Part(Hear(200), 0, 200), 2000));
    EXPECT_EQ(other.m_size, 400u);
    EXPECT_TRUE(m_dialogs.Requests().empty());
}

TEST_F(NoteSoundsThroughALoss, AKeptSoundWhoseFileWentBadIsReadAfreshAndSaysSo)
{
    const std::string path = Constant("A.wav", 100, 1000);
    Press(0, 9, path);
    Lose();
    std::filesystem::remove(path);
    Return();
    CSoundBuffer& sound = Press(0, 9, path);
    EXPECT_EQ(m_lastResult, 1);
    EXPECT_EQ(sound.m_buffer, nullptr);
    EXPECT_EQ(m_notes.KeptCount(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Bad wave file.", "Error opening file."}));
}

}  // namespace
