// The program icon in the desktop's icon theme (res/icon/hicolor): each size is a PNG with alpha,
// a tile that is clear at its corners and solid in its middle, and every size looks like the
// program's own 32 x 32 icon, so that a set left behind by a redrawn icon, or a broken file, is
// caught.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "tests/artwork/fixtures/ArtworkFile.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::filesystem::path ThemeFolder()
{
    return std::filesystem::path(KELUMI_SOURCE_DIR) / "res" / "icon" / "hicolor";
}

std::filesystem::path DesktopIconFile(int size)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return ThemeFolder() / folder / "apps" / "kelumi.png";
}

QImage LoadDesktopIcon(int size)
{
    return QImage(QString::fromStdString(DesktopIconFile(size).string()), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

QImage Scaled(const QImage& icon, int size)
{
    if (icon.width() == size)
        return icon;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

struct Likeness {
    int opaque = 0;             // pixels opaque in both pictures
    double meanDifference = 0;  // their mean per-channel distance, 0..255
};

// `icon` against a picture of its size, over the pixels where both are opaque.
Likeness Compare(const QImage& icon, const std::function<QRgb(int, int)>& reference)
{
    Likeness l;
    double sum = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb p = icon.pixel(x, y), q = reference(x, y);
            if (qAlpha(p) != 255 || qAlpha(q) != 255)
                continue;
            sum += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q))) /
                   3.0;
            ++l.opaque;
        }
    l.meanDifference = l.opaque ? sum / l.opaque : 255;
    return l;
}

TEST(DesktopIcon, TheThemeHoldsEverySizeAsAPngOfThatSizeWithAlpha)
{
    for (int size : kSizes) {
        SCOPED_TRACE(DesktopIconFile(size).string());
        ASSERT_TRUE(std::filesystem::is_regular_file(DesktopIconFile(size)));
        const QImage raw(QString::fromStdString(DesktopIconFile(size).string()), "PNG");
        ASSERT_FALSE(raw.isNull()) << "does not decode as PNG";
        EXPECT_EQ(raw.width(), size);
        EXPECT_EQ(raw.height(), size);
        EXPECT_TRUE(raw.hasAlphaChannel());
    }
    // Everything under the theme folder is installed: nothing may lie there but these files.
    std::set<std::filesystem::path> expected;
    for (int size : kSizes)
        expected.insert(DesktopIconFile(size));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ThemeFolder())) {
        if (!entry.is_regular_file())
            continue;
        EXPECT_TRUE(expected.count(entry.path())) << entry.path() << " is not one of the sizes";
    }
}

TEST(DesktopIcon, EachSizeIsClearAtTheCornersAndSolidInTheMiddle)
{
    for (int size : kSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const QImage icon = LoadDesktopIcon(size);
        ASSERT_EQ(icon.width(), size);
        const int last = size - 1;
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
            EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << "corner " << x << "," << y;
        int seeThrough = 0;
        for (int y = size / 4; y < size * 3 / 4; ++y)
            for (int x = size / 4; x < size * 3 / 4; ++x)
                seeThrough += qAlpha(icon.pixel(x, y)) != 255;
        EXPECT_EQ(seeThrough, 0) << "pixels of the middle that let the panel through";
    }
}

TEST(DesktopIcon, ItsThirtyTwoPixelSizeLooksLikeTheProgramIcon)
{
    const auto programIcon = ReadArtworkFile(IconFile());
    ASSERT_TRUE(programIcon) << IconFile();
    ASSERT_EQ(programIcon->width, 32);
    ASSERT_EQ(std::abs(programIcon->height), 32);
    const QImage icon = LoadDesktopIcon(32);
    ASSERT_EQ(icon.width(), 32);
    const Likeness l =
        Compare(icon, [&](int x, int y) { return QRgb(0xFF000000u | programIcon->Rgb(x, y)); });
    EXPECT_GT(l.opaque, 32 * 32 * 3 / 4) << "the tile must cover most of the icon";
    // The desktop icon adds a light rim and keeps its edges sharp where the program icon is
    // softened; anything redrawn differs by far more (the icon mirrored: about 55).
    EXPECT_LT(l.meanDifference, 20.0);
}

TEST(DesktopIcon, EverySizeShowsTheSamePictureAsTheThirtyTwoPixelOne)
{
    const QImage reference = LoadDesktopIcon(32);
    ASSERT_EQ(reference.width(), 32);
    for (int size : kSizes) {
        if (size == 32)
            continue;
        SCOPED_TRACE("size " + std::to_string(size));
        const QImage icon = LoadDesktopIcon(size);
        ASSERT_EQ(icon.width(), size);
        // Compared as 8 x 8 blocks: the same moon, note and sky in the same places, whatever the
        // detail, the margin and the pixel snapping of each size.
        const int common = 8;
        const QImage a = Scaled(icon, common), b = Scaled(reference, common);
        const Likeness l = Compare(a, [&](int x, int y) { return b.pixel(x, y); });
        EXPECT_GT(l.opaque, common * common / 2);
        // The 16 px pixel drawing differs most (about 31), the glows of the large sizes next
        // (about 20); the 32 px icon mirrored differs by 46 to 65.
        EXPECT_LT(l.meanDifference, 36.0);
    }
}

}  // namespace
