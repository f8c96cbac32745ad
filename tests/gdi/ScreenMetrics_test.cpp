// The screen size the program scales its pictures for: the source the framework installs is asked
// at every reading, a test size wins over it, and the size reported at start-up answers when the
// source cannot tell.
#include <gtest/gtest.h>

#include "platform/gdi/ScreenMetrics.h"

namespace {

struct FakeScreen {
    static inline int width = 0, height = 0, asked = 0;
    static bool Report(int* w, int* h)
    {
        ++asked;
        *w = width;
        *h = height;
        return width > 0;
    }
};

class ScreenMetricsTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetScreenMetricsForTest(0, 0);
        SetScreenMetrics(1280, 1024);  // as the framework reports it at start-up
        SetScreenSizeSource(&FakeScreen::Report);
        FakeScreen::asked = 0;
    }
    void TearDown() override
    {
        SetScreenSizeSource(nullptr);
        SetScreenMetrics(1024, 768);
        SetScreenMetricsForTest(0, 0);
    }
};

TEST_F(ScreenMetricsTest, EveryReadingAsksForTheScreenOfThatMoment)
{
    FakeScreen::width = 1920;
    FakeScreen::height = 1080;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // The window went to another screen.
    FakeScreen::width = 2560;
    FakeScreen::height = 1440;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 2560);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1440);
    EXPECT_EQ(FakeScreen::asked, 4);
}

TEST_F(ScreenMetricsTest, ATestSizeWinsAndTheStartUpSizeAnswersWhenTheSourceCannotTell)
{
    FakeScreen::width = 1920;
    FakeScreen::height = 1080;
    SetScreenMetricsForTest(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    SetScreenMetricsForTest(0, 0);
    FakeScreen::width = 0;  // no screen to ask about
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    SetScreenSizeSource(nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(2), 0) << "no other metric is known";
}

}  // namespace
