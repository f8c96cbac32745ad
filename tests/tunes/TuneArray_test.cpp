// The tune's array: what the activities rely on when they grow, index and empty it.
#include <gtest/gtest.h>

#include "tests/tunes/fixtures/ScratchFolder.h"
#include "tunes/Tune.h"

namespace {

TEST(TuneArray, AppendsKeepOrderAndNewElementsAreZero)
{
    Tune tune;
    EXPECT_TRUE(tune.IsEmpty());
    EXPECT_EQ(tune.Add({4, 500}), 0);
    EXPECT_EQ(tune.Add({7, 250}), 1);
    tune.SetSize(4);
    ASSERT_EQ(tune.GetSize(), 4);
    EXPECT_EQ(tune.GetCount(), 4);
    EXPECT_EQ(EventsOf(tune), (std::vector<TuneEvent>{{4, 500}, {7, 250}, {0, 0}, {0, 0}}));

    tune.SetAt(2, {9, 1});
    tune.ElementAt(3).delayMs = 30;
    tune[0].value = 11;
    EXPECT_EQ(tune.GetAt(2).value, 9);
    EXPECT_EQ(EventsOf(tune), (std::vector<TuneEvent>{{11, 500}, {7, 250}, {9, 1}, {0, 30}}));
}

TEST(TuneArray, InsertAndRemoveShiftTheRest)
{
    Tune tune;
    for (int value = 0; value < 5; ++value)
        tune.Add({value, value * 10});
    tune.RemoveAt(1, 2);
    tune.InsertAt(0, {99, 1});
    tune.InsertAt(6, {98, 2});  // past the end: the gap is zeros
    EXPECT_EQ(EventsOf(tune),
              (std::vector<TuneEvent>{{99, 1}, {0, 0}, {3, 30}, {4, 40}, {0, 0}, {0, 0}, {98, 2}}));
}

TEST(TuneArray, RemoveAllEmptiesAndReleasesStorage)
{
    Tune tune;
    tune.SetSize(1000);
    tune.RemoveAll();
    EXPECT_TRUE(tune.IsEmpty());
    EXPECT_EQ(tune.GetData(), nullptr);
    tune.SetSize(3);  // grows again from nothing, zero-filled
    EXPECT_EQ(EventsOf(tune), (std::vector<TuneEvent>(3, TuneEvent{0, 0})));
}

// Appending one event at a time moves the block only a logarithmic number of times; a fixed
// growth step would move it once per step and copy the whole tune each time.
TEST(TuneArray, OneAtATimeGrowthMovesTheBlockRarely)
{
    Tune tune;
    int moves = 0;
    const TuneEvent* block = nullptr;
    for (int i = 0; i < 1'000'000; ++i) {
        tune.Add({i, -i});
        if (tune.GetData() != block) {
            block = tune.GetData();
            ++moves;
        }
    }
    EXPECT_LT(moves, 64);
    EXPECT_EQ(tune[999'999].value, 999'999);
    EXPECT_EQ(tune[999'999].delayMs, -999'999);
}

}  // namespace
