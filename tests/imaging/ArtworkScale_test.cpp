// The artwork scale: the smaller of the screen's width over 1024 and height over 768, as a
// fraction that maps lengths onto the screen and back.
#include <gtest/gtest.h>

#include "imaging/ArtworkScale.h"

namespace {

TEST(ArtworkScale, TakesTheSmallerFactorOfTheScreen)
{
    struct Case {
        int width, height, numerator, denominator;
    };
    const Case cases[] = {
        {1024, 768, 1024, 1024},  {800, 600, 800, 1024},   {1600, 1200, 1600, 1024},  // 4:3
        {1280, 1024, 1280, 1024},                                                     // 5:4
        {1366, 768, 768, 768},    {1280, 800, 800, 768},   {1920, 1080, 1080, 768},
        {1920, 1200, 1200, 768},  {2560, 1440, 1440, 768}, {3840, 2160, 2160, 768},
        {1024, 2000, 1024, 1024},                    // a tall screen: the width's factor
        {0, 768, 1, 1},           {1024, -1, 1, 1},  // no screen: the artwork's own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const ArtworkScale scale = ArtworkScaleFor(c.width, c.height);
        EXPECT_EQ(scale.numerator, c.numerator);
        EXPECT_EQ(scale.denominator, c.denominator);
    }
}

TEST(ArtworkScale, MapsLengthsOntoTheScreenAndBackTruncatingTowardZero)
{
    const ArtworkScale wide = ArtworkScaleFor(1920, 1080);  // 1080 / 768
    EXPECT_EQ(wide.ToScreen(824), 1158);
    EXPECT_EQ(wide.ToArtwork(1158), 823);
    EXPECT_EQ(wide.ToArtwork(-3), -2);
    const ArtworkScale small = ArtworkScaleFor(800, 600);  // 800 / 1024
    EXPECT_EQ(small.ToScreen(536), 418);
    EXPECT_EQ(small.ToArtwork(100), 128);
    EXPECT_TRUE(ArtworkScaleFor(1366, 768).IsOne());
    EXPECT_FALSE(wide.IsOne());
}

}  // namespace
