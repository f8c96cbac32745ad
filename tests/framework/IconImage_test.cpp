// The window icon is read from its BMP file by our own parser rather than by Qt's image plugins;
// the picture must be the one Qt's reader makes of the same file, at every paletted depth, and a
// file the parser refuses gives no icon at all.
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "platform/framework/IconImage.h"
#include "tests/gdi/fixtures/BmpFixture.h"

namespace {

struct DepthCase {
    int bits;
    int width;
    int height;
};

std::vector<RGBQUAD> PaletteOf(int bits)
{
    std::vector<RGBQUAD> colors;
    for (int i = 0; i < (1 << bits); ++i)
        colors.push_back(fixture::Quad((i * 37) % 256, (i * 91 + 13) % 256, 255 - i));
    return colors;
}

TEST(IconImage, MatchesQtsReaderAtEveryPalettedDepth)
{
    // Odd widths leave padding at the end of each stored row; 32 x 32 is the icon's own size.
    for (const DepthCase depth :
         {DepthCase{1, 13, 5}, DepthCase{4, 7, 9}, DepthCase{8, 32, 32}, DepthCase{8, 5, 3}}) {
        SCOPED_TRACE(depth.bits);
        const int colors = 1 << depth.bits;
        const fixture::Bytes file =
            fixture::MakePalettedBmp(depth.width, depth.height, depth.bits, PaletteOf(depth.bits),
                                     [colors](int x, int y) { return (x * 3 + y * 5) % colors; });
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"));
        const QImage ours = IconImageOfBitmapFile(file.data(), file.size());
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(IconImage, RefusedFileGivesNoPicture)
{
    fixture::Bytes file =
        fixture::MakePalettedBmp(4, 4, 8, PaletteOf(8), [](int, int) { return 1; });
    fixture::InfoOf(file).biBitCount = 7;
    EXPECT_TRUE(IconImageOfBitmapFile(file.data(), file.size()).isNull());
    EXPECT_TRUE(IconImageOfBitmapFile(file.data(), 20).isNull());
}

}  // namespace
