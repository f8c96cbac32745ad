// The notes of a guessing game come from the generator the view seeds from the clock when it is
// made: a view made at another moment gives the child another series of notes, and only a view
// made at the same moment repeats one.
#include <vector>

#include <gtest/gtest.h>

#include "res/Resource.h"
#include "tests/view/fixtures/ViewHarness.h"

namespace {

// The first notes a child is asked for, each answered right, in a view made at clock time made.
std::vector<int> GuessedNotes(int made)
{
    TestClock clock;
    clock.m_now = made;
    ViewHarness h;
    TestView& v = h.View();
    std::vector<int> notes;
    v.OnNotesGuess();
    for (int i = 0; i < 6; ++i) {
        notes.push_back(v.m_guess.target);
        v.OnNoteCommand(ID_NOTE_C + static_cast<UINT>(v.m_guess.target));  // praised
        v.StepActivity();                                                  // the next note
    }
    return notes;
}

TEST(GuessingSeed, TheSeriesOfNotesDependsOnlyOnTheMomentTheViewWasMade)
{
    const std::vector<int> first = GuessedNotes(250'000);
    EXPECT_EQ(GuessedNotes(250'000), first) << "made at the same moment, the same notes";
    EXPECT_NE(GuessedNotes(7'300'000), first) << "made later, other notes";
    EXPECT_NE(GuessedNotes(90'000), first);
}

}  // namespace
