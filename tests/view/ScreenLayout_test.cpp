// The printed frame: as large as fits inside 100-pixel margins, with the client's proportions,
// centred on the printable area.
#include <gtest/gtest.h>

#include "view/ScreenLayout.h"

namespace {

struct PrintCase {
    int cw, ch, horzRes, vertRes;
    int x, y, width, height;
};

TEST(PrintFrame, KeepsProportionsInsideMarginsAndCentres)
{
    const PrintCase cases[] = {
        {1024, 650, 4800, 6600, 100, 1840, 4600, 2919},  // portrait page: width limits
        {1024, 650, 6600, 4800, 100, 369, 6400, 4062},   // landscape page: width still limits
        {800, 700, 6600, 4800, 671, 100, 5257, 4600},    // a squarer client: height limits
    };
    for (const PrintCase& c : cases) {
        const RECT r = screen_layout::PrintFrame(c.cw, c.ch, c.horzRes, c.vertRes);
        SCOPED_TRACE(testing::Message()
                     << c.cw << "x" << c.ch << " on " << c.horzRes << "x" << c.vertRes);
        EXPECT_EQ(r.left, c.x);
        EXPECT_EQ(r.top, c.y);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
    }
}

TEST(DrawingRect, TruncatesTowardZeroAboveTheClient)
{
    // Spring (824 x 536) on a 1024 x 650 client: -33 / 2 is -16, a floor division would give -17.
    const RECT spring =
        screen_layout::DrawingRect(1024, 650, 131, ArtworkScaleFor(1024, 768), 824, 536);
    EXPECT_EQ(spring.left, 100);
    EXPECT_EQ(spring.top, -16);
    // On an 800-wide screen the drawing is scaled by 800 / 1024 in both directions.
    const RECT small =
        screen_layout::DrawingRect(800, 450, 102, ArtworkScaleFor(800, 600), 824, 536);
    EXPECT_EQ(small.left, 78);
    EXPECT_EQ(small.top, -43);
    EXPECT_EQ(small.right - small.left, 643);
    EXPECT_EQ(small.bottom - small.top, 418);
}

}  // namespace
