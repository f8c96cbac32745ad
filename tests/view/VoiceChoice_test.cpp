// Options > Voice as the view serves it: every voice command is taken and checked while it is
// the voice in use, the chosen voice names the folder the next note is read from, and a voice
// whose folder is missing says so for that note, as a missing English note does, and the view
// goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/MediaPaths.h"
#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"
#include "tests/view/fixtures/VoiceSounds.h"

namespace {

class VoiceChoice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { voice_sounds::WriteVoices(); }

    // Chooses a voice as the menu does, through the view's message map.
    void Choose(int voice)
    {
        ASSERT_TRUE(View().OnCmdMsg(ID_VOICE_ENGLISH + voice, CN_COMMAND, nullptr));
    }
    // What the frame would make of the item: enabled when a handler takes it, and the check the
    // update handler sets.
    CmdUIProbe Item(int voice)
    {
        CmdUIProbe probe(ID_VOICE_ENGLISH + voice);
        probe.DoUpdate(&View());
        return probe;
    }
    // The data size of the sound the last note loaded, 0 when it could not load.
    std::uint32_t LastNoteBytes()
    {
        const auto count = View().m_activeSounds.GetSize();
        return count ? View().m_activeSounds[count - 1].m_size : 0;
    }
    // What the message boxes since the first'th said.
    std::vector<std::string> TextsSince(size_t first) const
    {
        return m_harness.Dialogs().Texts(first);
    }
    TestView& View() { return m_harness.View(); }

    ViewHarness m_harness;
};

TEST_F(VoiceChoice, EveryVoiceIsEnabledAndOnlyTheOneInUseIsChecked)
{
    for (int chosen : {0, 3, 6, 1, 5, 0}) {
        SCOPED_TRACE(testing::Message() << "voice " << chosen);
        Choose(chosen);
        EXPECT_EQ(View().m_voice, chosen);
        for (int voice = 0; voice < voice_sounds::kVoiceCount; ++voice) {
            const CmdUIProbe item = Item(voice);
            EXPECT_EQ(item.m_enabled, 1) << "item " << voice;
            EXPECT_EQ(item.m_checked, voice == chosen ? 1 : 0) << "item " << voice;
        }
    }
}

TEST_F(VoiceChoice, TheChosenVoiceNamesTheFolderOfTheNextNote)
{
    const size_t before = m_harness.Dialogs().Requests().size();
    for (int voice : {1, 2, 3, 4, 6}) {
        Choose(voice);
        for (int note : {0, 4, 11}) {
            View().PlayNoteSound(note);
            EXPECT_EQ(LastNoteBytes(), voice_sounds::NoteBytes(voice, note))
                << "voice " << voice << " note " << note;
        }
    }
    Choose(voice_sounds::kEnglish);
    View().PlayNoteSound(7);
    EXPECT_EQ(LastNoteBytes(), view_fixtures::NoteSoundBytes(7)) << "back to English";
    EXPECT_TRUE(TextsSince(before).empty());
}

TEST_F(VoiceChoice, AVoiceWithoutItsFolderShowsTheTwoBoxesForEachNoteAndTheViewGoesOn)
{
    ASSERT_FALSE(std::filesystem::exists(
        std::filesystem::path(NoteSoundPath(voice_sounds::kDrums, 0)).parent_path()));
    Choose(voice_sounds::kDrums);
    const size_t before = m_harness.Dialogs().Requests().size();
    View().PlayNoteSound(2);
    View().PlayNoteSound(9);
    EXPECT_EQ(TextsSince(before),
              (std::vector<std::string>{"Bad wave file.", "Error opening file.", "Bad wave file.",
                                        "Error opening file."}));
    EXPECT_EQ(LastNoteBytes(), 0u);
    // Another voice plays at once, and the empty records leave at the next tick.
    Choose(3);
    View().PlayNoteSound(2);
    EXPECT_EQ(LastNoteBytes(), voice_sounds::NoteBytes(3, 2));
    EXPECT_EQ(TextsSince(before).size(), 4u);
    View().OnTimer(2);
    for (auto i = 0; i < View().m_activeSounds.GetSize(); ++i)
        EXPECT_NE(View().m_activeSounds[i].m_buffer, nullptr);
}

}  // namespace
