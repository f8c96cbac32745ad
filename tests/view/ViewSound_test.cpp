// The view's sounds: notes fading under newer notes and leaving when finished, the ambient loop
// following the scene and its command, and prompts heard to their end. Most tests hear the device
// through a mix rendered into memory, so time passes only when a test renders it.
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

#include "catalog/MediaPaths.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "sound/SoundEngine.h"
#include "tests/sound/fixtures/WaveFiles.h"
#include "tests/support/OwnProgramFolder.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

constexpr int kMixRate = 44100;

// The view with its sound engine on the in-memory mix.
struct LoopbackView {
    LoopbackView()
    {
        SetSoundOutputForTest(SoundOutputForTest::Loopback);
        harness = std::make_unique<ViewHarness>();
        SetSoundOutputForTest(SoundOutputForTest::DefaultDevice);
    }
    void Pass(int milliseconds) { RenderForTest(g_soundDevice, kMixRate * milliseconds / 1000); }
    TestView& View() { return harness->View(); }
    std::vector<LONG> Volumes()
    {
        std::vector<LONG> volumes;
        for (auto i = 0; i < View().m_activeSounds.GetSize(); ++i) {
            LONG volume = 1;
            EXPECT_EQ(View().m_activeSounds[i].m_buffer->GetVolume(&volume), DS_OK);
            volumes.push_back(volume);
        }
        return volumes;
    }
    // What the boxes shown since the first said; every one is captioned with the program's name.
    std::vector<std::string> TextsSince(size_t first) const
    {
        std::vector<std::string> texts;
        const auto& requests = harness->Dialogs().Requests();
        for (size_t i = first; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].title, "Kelumi");
            texts.push_back(requests[i].text);
        }
        return texts;
    }
    std::unique_ptr<ViewHarness> harness;
};

TEST(NoteSounds, ThreeOverlappingNotesLose80And40AndNothingAtEachTick)
{
    LoopbackView h;
    TestView& v = h.View();
    v.PlayNoteSound(0);
    v.PlayNoteSound(4);
    v.PlayNoteSound(4);  // the same note again sounds a second copy of its own
    ASSERT_EQ(v.m_activeSounds.GetSize(), 3);
    EXPECT_EQ(v.m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(0));
    EXPECT_EQ(v.m_activeSounds[1].m_size, view_fixtures::NoteSoundBytes(4));
    EXPECT_NE(v.m_activeSounds[1].m_buffer, v.m_activeSounds[2].m_buffer);
    for (auto i = 0; i < 3; ++i)
        EXPECT_TRUE(v.m_activeSounds[i].IsPlaying());
    v.OnTimer(2);
    EXPECT_EQ(h.Volumes(), (std::vector<LONG>{-80, -40, 0}));
    h.Pass(20);
    v.OnTimer(2);
    EXPECT_EQ(h.Volumes(), (std::vector<LONG>{-160, -80, 0}));
}

TEST(NoteSounds, ALoneNoteKeepsItsVolumeAndLeavesAtTheFirstTickAfterItEnds)
{
    LoopbackView h;
    TestView& v = h.View();
    v.PlayNoteSound(2);
    int ticks = 0;
    while (v.m_activeSounds.GetSize() == 1 && ticks < 200) {
        EXPECT_EQ(h.Volumes(), (std::vector<LONG>{0}));
        h.Pass(20);
        v.OnTimer(2);
        ++ticks;
    }
    EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
    // The stand-in note lasts 2020 ms: it ends with the 101st period of 20 ms and is gone at the
    // tick that follows it.
    EXPECT_EQ(ticks, 101);
}

TEST(NoteSounds, AFinishedFirstNoteIsRemovedAndTheOneBehindItFadedInTheSamePass)
{
    LoopbackView h;
    TestView& v = h.View();
    v.PlayNoteSound(0);  // 2000 ms
    h.Pass(1000);
    v.PlayNoteSound(5);
    v.PlayNoteSound(9);
    h.Pass(1050);  // the first has ended, the other two play on
    v.OnTimer(2);
    ASSERT_EQ(v.m_activeSounds.GetSize(), 2);
    EXPECT_EQ(v.m_activeSounds[0].m_size, view_fixtures::NoteSoundBytes(5));
    EXPECT_EQ(v.m_activeSounds[1].m_size, view_fixtures::NoteSoundBytes(9));
    EXPECT_EQ(h.Volumes(), (std::vector<LONG>{-40, 0}));
}

TEST(NoteSounds, AMissingNoteFileShowsTheTwoBoxesAndTheNextTickDropsItsEmptyRecord)
{
    LoopbackView h;
    TestView& v = h.View();
    const size_t before = h.harness->Dialogs().Requests().size();
    v.m_voice = 5;  // a voice with no folder of sounds
    v.PlayNoteSound(3);
    EXPECT_EQ(h.TextsSince(before),
              (std::vector<std::string>{"Bad wave file.", "Error opening file."}));
    ASSERT_EQ(v.m_activeSounds.GetSize(), 1);
    EXPECT_EQ(v.m_activeSounds[0].m_buffer, nullptr);
    v.OnTimer(2);
    EXPECT_EQ(v.m_activeSounds.GetSize(), 0);
}

std::string AmbientOf(TestView& v) { return view_fixtures::SoundOfBytes(v.m_ambientSound.m_size); }

TEST(AmbientSound, FollowsTheSceneAndTheBackgroundSoundCommand)
{
    LoopbackView h;
    TestView& v = h.View();
    ASSERT_TRUE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(AmbientOf(v), "Wave.wav");
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 1);

    // The same scene again leaves the loop playing, buffer and all.
    IDirectSoundBuffer* wave = v.m_ambientSound.m_buffer;
    v.SetScene(IDB_SEASCAPE);
    EXPECT_EQ(v.m_ambientSound.m_buffer, wave);
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());

    v.SetScene(IDB_MOONSCAPE);
    EXPECT_EQ(AmbientOf(v), "Space.wav");
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());

    // Switched off: silent and unchecked, and a scene change brings nothing back.
    v.OnBackgroundSound();
    EXPECT_FALSE(v.m_ambientEnabled);
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 0);
    v.SetScene(IDB_SEASCAPE);
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 0);

    // Switched on again: the loop of the scene on screen, from its start.
    v.OnBackgroundSound();
    EXPECT_TRUE(v.m_ambientEnabled);
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(AmbientOf(v), "Wave.wav");
    DWORD position = 1;
    ASSERT_EQ(v.m_ambientSound.m_buffer->GetCurrentPosition(&position, nullptr), DS_OK);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 1);
}

// Started from another folder than its own, the program still finds the loop of the scene.
TEST(AmbientSound, TheLoopIsFoundFromTheProgramsFolderWhateverTheCurrentDirectory)
{
    LoopbackView h;
    TestView& v = h.View();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path("/");
    const size_t before = h.harness->Dialogs().Requests().size();
    v.SetScene(IDB_MOONSCAPE);
    v.SetScene(IDB_SEASCAPE);
    std::filesystem::current_path(previous);
    EXPECT_EQ(h.TextsSince(before), std::vector<std::string>{});
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(AmbientOf(v), "Wave.wav");
}

// Takes the seascape's loop away from beside the program, so the program has a folder of its own
// here, with every stand-in sound but that loop.
TEST(AmbientSound, AMissingLoopShowsTheTwoBoxesAtEveryStartAndLeavesTheItemUnchecked)
{
    LoopbackView h;
    TestView& v = h.View();
    OwnProgramFolder folder("one-loop");
    view_fixtures::WriteSounds();
    std::filesystem::remove(AmbientSoundPath(IDB_SEASCAPE));
    // The view kept the loop it played from the folder it was made in; this folder has none.
    v.m_sceneLoops.Release();
    const std::vector<std::string> twoBoxes{"Bad wave file.", "Error opening file."};
    size_t before = h.harness->Dialogs().Requests().size();
    v.StartAmbientSound();  // as the closing of the splash window does
    EXPECT_EQ(h.TextsSince(before), twoBoxes);
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 0);

    before = h.harness->Dialogs().Requests().size();
    v.OnBackgroundSound();  // not playing, so this tries again
    EXPECT_EQ(h.TextsSince(before), twoBoxes);
    EXPECT_EQ(h.harness->Update(ID_BACKGROUND_SOUND).m_checked, 0);

    v.SetScene(IDB_MOONSCAPE);
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
    before = h.harness->Dialogs().Requests().size();
    v.SetScene(IDB_SEASCAPE);
    EXPECT_EQ(h.TextsSince(before), twoBoxes);
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
}

TEST(AmbientSound, EachScenesLoopIsReadOnceAndComesBackWithTheScene)
{
    LoopbackView h;
    TestView& v = h.View();
    OwnProgramFolder folder("kept-loops");
    view_fixtures::WriteSounds();
    v.m_sceneLoops.Release();
    v.SetScene(IDB_MOONSCAPE);
    v.SetScene(IDB_SEASCAPE);
    std::filesystem::remove(AmbientSoundPath(IDB_SEASCAPE));
    std::filesystem::remove(AmbientSoundPath(IDB_MOONSCAPE));
    const size_t before = h.harness->Dialogs().Requests().size();
    for (const int scene : {IDB_MOONSCAPE, IDB_SEASCAPE, IDB_MOONSCAPE}) {
        v.SetScene(scene);
        EXPECT_TRUE(v.m_ambientSound.IsPlaying()) << scene;
    }
    EXPECT_EQ(h.TextsSince(before), std::vector<std::string>{});
    v.OnBackgroundSound();
    EXPECT_FALSE(v.m_ambientSound.IsPlaying());
    v.OnBackgroundSound();
    EXPECT_TRUE(v.m_ambientSound.IsPlaying());
}

// Prompts are waited for by watching the device, so they run on the silent output, which plays
// in real time.
TEST(Prompts, APromptIsHeardToItsEndAndThenReleased)
{
    ViewHarness h;
    TestView& v = h.View();
    const int freeVoices = FreeVoicesForTest(g_soundDevice);
    const auto sounds = v.m_activeSounds.GetSize();
    const auto before = std::chrono::steady_clock::now();
    v.PlayPrompt("Wow.wav");
    // The fixtures' Wow.wav plays for 50 ms: the program is held at least that long.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(40));
    EXPECT_EQ(h.LastSoundLoaded(), "Wow.wav");
    EXPECT_EQ(FreeVoicesForTest(g_soundDevice), freeVoices);
    EXPECT_EQ(v.m_activeSounds.GetSize(), sounds);
    EXPECT_TRUE(h.Dialogs().Requests().empty());
}

// A prompt holds the program for its own length and a margin, and a file that says it plays
// for an hour holds it no longer than a fixed cap.
TEST(Prompts, TheWaitIsBoundedByTheirLengthAndACap)
{
    const std::pair<int, int> table[] = {
        {0, 500}, {1500, 2000}, {9000, 9500}, {60'000, 10'000}, {-5, 500}};
    for (const auto& [playing, limit] : table)
        EXPECT_EQ(PromptWaitLimitMs(playing), limit) << playing;
}

TEST(Prompts, AMissingPromptShowsTheTwoBoxesAndABrokenOneTheLoadingBox)
{
    RegisterProgramResources();  // the loading box takes its text from the string table
    ViewHarness h;
    TestView& v = h.View();
    v.PlayPrompt("NoSuchPrompt.wav");
    EXPECT_EQ(h.Dialogs().Texts(),
              (std::vector<std::string>{"Bad wave file.", "Error opening file."}));

    // A prompt whose data runs past the end of its file opens, but cannot be filled.
    wavefiles::Chunk lying = wavefiles::Data(wavefiles::Ramp16(10));
    lying.declaredSize = 9000;
    const std::filesystem::path broken = PromptPath("Broken.wav");
    wavefiles::WriteFile(broken, wavefiles::RiffFile({wavefiles::PcmFormat(), lying}));
    v.PlayPrompt("Broken.wav");
    std::filesystem::remove(broken);
    ASSERT_EQ(h.Dialogs().Requests().size(), 3u);
    const DialogRequest& box = h.Dialogs().Requests()[2];
    EXPECT_EQ(box.text, "Error loading wave file!");
    EXPECT_EQ(box.title, "Kelumi");
}

}  // namespace
