// A MIDI keyboard in the running program: its messages come from the MIDI system's own thread
// into the event queue and through the program's message loop. The first note-on only closes the
// splash; after that every note-on plays its note of the octave exactly as the note's function
// key does in each activity (the toolbar button checked, the note recorded, the region painted,
// the colour chosen), and the keyboard's other messages change nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/KelumiApp.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "platform/dsound/DirectSoundTesting.h"
#include "platform/framework/Framework.h"
#include "platform/framework/FrameworkTesting.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"
#include "platform/gdi/ScreenMetrics.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "tests/app/fixtures/RunningProgram.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/ProgramLoop.h"
#include "tests/view/fixtures/ViewMembers.h"
#include "view/Activity.h"
#include "view/KelumiView.h"

namespace {

// What a note leaves behind in the view.
struct ViewState {
    int mode, phase, selectedNote, sounds, tuneEvents, eventIndex;
    bool operator==(const ViewState&) const = default;
};

class MidiKeyboard : public RunningProgram {
public:
    void SetUp() override
    {
        RunningProgram::SetUp();
        SetSoundOutputForTest(SoundOutputForTest::Loopback);
        QCoreApplication::instance()->installEventFilter(&loop);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&loop);
        RunningProgram::TearDown();
    }

    void Start()
    {
        ASSERT_TRUE(Launch());
        ASSERT_NE(View(), nullptr);
    }
    void StartWithoutSplash()
    {
        Start();
        Key(Qt::Key_Escape);
        ASSERT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    }

    // Bytes as a keyboard sends them, from a thread of their own as the MIDI system calls, then
    // the loop takes what was posted.
    static void Midi(std::vector<unsigned char> bytes)
    {
        std::thread sender([&bytes] { MidiInput::Post(bytes.data(), bytes.size()); });
        sender.join();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    }
    void Key(int key) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        Pump(View()->GetWidget(), &press);
    }

    ViewState State() const
    {
        const ViewMembers v = Members();
        return {v.m_mode,
                v.m_phase,
                v.m_selectedNote,
                static_cast<int>(v.m_activeSounds.GetSize()),
                static_cast<int>(v.m_tunePlaying.tune.GetSize()),
                v.m_tunePlaying.eventIndex};
    }
    bool ButtonChecked(UINT id) const
    {
        QToolButton* button = Button(id);
        return button != nullptr && button->isChecked();
    }

    ProgramLoop loop;
};

constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kNoteOff = 0x80;
constexpr unsigned char kController = 0xB0;

TEST_F(MidiKeyboard, TheFirstNoteOnOnlyClosesTheSplashAndTheNextPlaysItsNote)
{
    Start();
    ASSERT_NE(CSplashWnd::GetSplashWindow(), nullptr);
    const ViewState before = State();
    const std::vector<std::vector<unsigned char>> nothing = {
        {kNoteOff, 64, 40}, {kNoteOn, 64, 0}, {kController | 3, 7, 100}, {0xF8}, {0xE0, 0, 64}};
    for (const auto& message : nothing)
        Midi(message);
    EXPECT_NE(CSplashWnd::GetSplashWindow(), nullptr)
        << "releases, controllers and clock are no press";
    EXPECT_EQ(State(), before);

    Midi({kNoteOn, 64, 90});  // E above middle C
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    EXPECT_EQ(State(), before) << "the press only closed the splash";

    Midi({kNoteOn | 9, 26, 1});  // D two octaves lower, on another channel, as softly as can be
    EXPECT_EQ(Members().m_selectedNote, 2);
    EXPECT_TRUE(ButtonChecked(ID_NOTE_D));
    EXPECT_FALSE(ButtonChecked(ID_NOTE_C));
    EXPECT_EQ(State().sounds, before.sounds + 1) << "D is heard";

    Midi({kNoteOff | 9, 26, 0});
    for (const auto& message : nothing)
        Midi(message);
    EXPECT_EQ(Members().m_selectedNote, 2);
    EXPECT_EQ(State().sounds, before.sounds + 1);
    EXPECT_TRUE(dialogs.Requests().empty()) << Said();
}

// Each activity is played once with function keys and once with MIDI notes in other octaves:
// both leave the view in the same state.
TEST_F(MidiKeyboard, EveryActivityTakesANoteOnAsItsFunctionKey)
{
    struct Case {
        const char* activity;
        UINT command;  // 0: free play
    };
    const Case cases[] = {{"free play", 0},
                          {"record", ID_TUNE_RECORD},
                          {"paint by music", ID_PAINT_MUSIC_FIRST},
                          {"paint by colour", ID_PAINT_COLOR_FIRST + 1}};
    // E, G, C# and B: F5, F8, F2 and F12.
    const int keys[] = {Qt::Key_F5, Qt::Key_F8, Qt::Key_F2, Qt::Key_F12};
    const unsigned char midiKeys[] = {4 + 12 * 2, 7 + 12 * 5, 1, 11 + 12 * 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        ViewState states[2];
        for (int byMidi = 0; byMidi < 2; ++byMidi) {
            StartWithoutSplash();
            if (c.command)
                Frame()->SendMessage(WM_COMMAND, c.command);
            for (int i = 0; i < 4; ++i) {
                if (byMidi)
                    Midi({kNoteOn, midiKeys[i], 100});
                else
                    Key(keys[i]);
            }
            states[byMidi] = State();
            Stop();
        }
        EXPECT_EQ(states[1], states[0]);
        EXPECT_EQ(states[1].selectedNote, 11);
    }
    EXPECT_TRUE(dialogs.Requests().empty()) << Said();
}

}  // namespace
