// Options > Voice in the running program: every voice can be chosen from the menu, the menu
// checks the one chosen, and the next note is read from that voice's folder; a voice whose folder
// is missing says so for the note and the program goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/KelumiApp.h"
#include "app/MainFrame.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/gdi/ScreenMetrics.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/app/fixtures/RunningProgram.h"
#include "tests/support/DialogRecorder.h"
#include "tests/view/fixtures/ViewMembers.h"
#include "tests/view/fixtures/VoiceSounds.h"
#include "view/KelumiView.h"

namespace {

class VoiceMenu : public RunningProgram {
protected:
    void SetUp() override
    {
        voice_sounds::WriteVoices();
        RunningProgram::SetUp();
        ASSERT_TRUE(Launch({"/Embedding"}));  // no title picture in the way
        frame = Frame();
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CKelumiView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        voiceMenu = frame->GetMenu()->GetSubMenu(5)->GetSubMenu(0);
        ASSERT_NE(voiceMenu, nullptr);
        dialogs.Clear();
    }

    void ChooseFromMenu(int voice)
    {
        QAction* item = voiceMenu->ActionAt(ID_VOICE_ENGLISH + voice, MF_BYCOMMAND);
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    // Opens the Voice menu as the child would, so its update handlers run.
    void OpenMenu() { emit qobject_cast<QMenu*>(voiceMenu->GetWidget())->aboutToShow(); }
    std::uint32_t PlayNote(UINT noteCommand)
    {
        frame->SendMessage(WM_COMMAND, noteCommand);
        const ViewMembers members(*view);
        const auto count = members.m_activeSounds.GetSize();
        return count ? members.m_activeSounds[count - 1].m_size : 0;
    }

    CMainFrame* frame = nullptr;
    CKelumiView* view = nullptr;
    CMenu* voiceMenu = nullptr;
};

TEST_F(VoiceMenu, EachVoiceChosenFromTheMenuIsCheckedAndSingsTheNextNote)
{
    const std::vector<std::string> texts = {
        "&English",      "&Spanish", "&French",           "F&lute",
        "Dog &Barkings", "&Drums",   "&Pizzicato Strings"};
    // Chosen out of menu order, so a selection that merely stepped forward would fail. Drums is
    // left to the next test.
    for (int voice : {3, 6, 1, 4, 2}) {
        SCOPED_TRACE(texts[voice]);
        ChooseFromMenu(voice);
        // Check marks are set by the update handlers, so the menu must open before its states are
        // read.
        OpenMenu();
        for (int item = 0; item < voice_sounds::kVoiceCount; ++item) {
            const UINT state = voiceMenu->GetMenuState(ID_VOICE_ENGLISH + item, MF_BYCOMMAND);
            EXPECT_FALSE(state & MF_GRAYED) << texts[item];
            // Comparing every item with the chosen one proves that the previous voice lost its
            // mark as well.
            EXPECT_EQ((state & MF_CHECKED) != 0, item == voice) << texts[item];
        }
        // The byte size identifies which file was loaded. Notes count from C as 0, giving 4 for E
        // and 10 for A#.
        EXPECT_EQ(PlayNote(ID_NOTE_E), voice_sounds::NoteBytes(voice, 4)) << "E";
        EXPECT_EQ(PlayNote(ID_NOTE_AS), voice_sounds::NoteBytes(voice, 10)) << "A#";
    }
    EXPECT_TRUE(dialogs.Requests().empty()) << Said();
}

TEST_F(VoiceMenu, AVoiceWhoseFolderIsMissingShowsTheTwoBoxesAndTheProgramGoesOn)
{
    ChooseFromMenu(voice_sounds::kDrums);
    EXPECT_EQ(PlayNote(ID_NOTE_C), 0u);
    ASSERT_EQ(dialogs.Requests().size(), 2u) << Said();
    EXPECT_EQ(dialogs.Requests()[0].text, "Bad wave file.");
    EXPECT_EQ(dialogs.Requests()[1].text, "Error opening file.");
    ChooseFromMenu(3);
    EXPECT_EQ(PlayNote(ID_NOTE_C), voice_sounds::NoteBytes(3, 0)) << "Flute plays on";
    // Still the two messages from Drums: the earlier failure does not repeat once another voice is
    // chosen.
    EXPECT_EQ(dialogs.Requests().size(), 2u) << Said();
}

}  // namespace
