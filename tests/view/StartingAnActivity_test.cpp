// What the four spoken activities do as they start, whatever the child did before: the scene goes
// back to the sea from the moon a picture left, and the child hears the activity's own prompt.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

using view_fixtures::ColourOf;

// An item past every tune listed: the activity starts with no tune, so after its prompt it loads
// no sound of its own and the prompt stays the last sound loaded.
constexpr UINT kNoTune = kRunTimeRangeLength - 1;

struct Start {
    const char* name;
    std::function<void(TestView&)> command;
    std::string prompt;
};

const Start kStarts[] = {
    {"Notes > Play", [](TestView& v) { v.OnNotesPlay(); }, "PlayNotes.wav"},
    {"Notes > Guess", [](TestView& v) { v.OnNotesGuess(); }, "GuessNotes.wav"},
    {"Tunes > Play", [](TestView& v) { v.OnTunesPlay(ID_TUNE_PLAY_FIRST + kNoTune); },
     "PlayTunes.wav"},
    {"Tunes > Learn", [](TestView& v) { v.OnTunesLearn(ID_TUNE_LEARN_FIRST + kNoTune); },
     "LearnTunes.wav"},
};

// Hands out one note and notes what had been loaded when the first note was drawn.
class DrawWatcher : public RandomSource {
public:
    explicit DrawWatcher(const ViewHarness& h) : m_harness(h) { SetRandomSource(this); }
    ~DrawWatcher() override { SetRandomSource(nullptr); }
    int Next() override
    {
        if (m_loadedAtFirstDraw.empty())
            m_loadedAtFirstDraw = m_harness.LastSoundLoaded();
        return 5 * 2731;  // F
    }
    const ViewHarness& m_harness;
    std::string m_loadedAtFirstDraw;
};

bool Shows(const ViewHarness& h, int backgroundId)
{
    const RECT box = FindColour(h.WindowPixels(), ColourOf(backgroundId));
    return box.right >= box.left;
}

TEST(StartingAnActivity, EachOfTheSpokenActivitiesTakesTheSceneFromTheMoonBackToTheSea)
{
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        TestClock clock;
        TestRandom random({5 * 2731});
        ViewHarness h;
        TestView& v = h.View();
        // A picture activity (or Options > Background) left the moonscape on screen.
        v.OnBackgroundMoonscape();
        ASSERT_TRUE(Shows(h, IDB_MOONSCAPE));
        ASSERT_FALSE(Shows(h, IDB_SEASCAPE));

        start.command(v);

        EXPECT_EQ(v.m_backgroundId, static_cast<int>(IDB_SEASCAPE));
        EXPECT_EQ(h.Update(ID_BACKGROUND_SEASCAPE).m_checked, 1);
        EXPECT_TRUE(Shows(h, IDB_SEASCAPE)) << "the window shows the sea";
        EXPECT_FALSE(Shows(h, IDB_MOONSCAPE)) << "and no moon is left on it";
    }
}

TEST(StartingAnActivity, EachOfTheSpokenActivitiesSpeaksItsOwnPrompt)
{
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        TestClock clock;
        ViewHarness h;
        DrawWatcher draws(h);
        TestView& v = h.View();
        v.OnBackgroundMoonscape();

        start.command(v);

        // Guessing draws and sounds its first note right after the prompt: what had been loaded
        // when that note was drawn is the prompt. The others load nothing after it here.
        const std::string heard =
            draws.m_loadedAtFirstDraw.empty() ? h.LastSoundLoaded() : draws.m_loadedAtFirstDraw;
        EXPECT_EQ(heard, start.prompt);
        EXPECT_TRUE(h.Dialogs().Requests().empty());
    }
}

}  // namespace
