/*
 * Builds one PNG sheet from the theme's icon files, read back from disk rather than drawn again. A
 * first pass loads them in the order of kDesktopIconSizes and adds up the sheet's width. A second
 * lays the same row on each panel, so both have the same layout. An icon that can't be read throws
 * before the sheet exists, so the target isn't touched.
 */
#include "IconPanels.h"

#include "DesktopIcon.h"

#include <QImage>
#include <QPainter>

#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

constexpr int kGap = 12, kEnlarged = 4, kLargest = 256;
// A light and a dark desktop panel.
const QColor kPanels[] = {QColor(246, 245, 244), QColor(36, 36, 40)};

}  // namespace

void WriteIconPanels(const QString& themeFolder, const QString& target)
{
    std::vector<QImage> icons;
    int width = kGap;
    for (int size : kDesktopIconSizes) {
        QImage icon(DesktopIconPath(themeFolder, size));
        if (icon.isNull())
            throw std::runtime_error("cannot read " +
                                     DesktopIconPath(themeFolder, size).toStdString());
        icons.push_back(icon);
        width += size + kGap;
        if (size <= 32)
            width += size * kEnlarged + kGap;
    }
    // With sizes from 16 to 256 the width comes to 988: 12 to start, 652 for the seven icons with
    // their gaps, 324 for the three enlarged ones. Each panel is 280 high.
    const int panelHeight = kLargest + 2 * kGap;
    // Starts with undefined pixels; the two panel fills below cover all of them.
    QImage sheet(width, panelHeight * 2, QImage::Format_RGB32);
    QPainter p(&sheet);
    for (int panel = 0; panel < 2; ++panel) {
        const int top = panel * panelHeight;
        p.fillRect(QRect(0, top, width, panelHeight), kPanels[panel]);
        int x = kGap;
        // The sizes as shown, bottom-aligned like a row of dock icons...
        for (const QImage& icon : icons) {
            p.drawImage(x, top + kGap + kLargest - icon.height(), icon);
            x += icon.width() + kGap;
        }
        // ...then the small ones enlarged, each pixel a square.
        for (const QImage& icon : icons) {
            if (icon.width() > 32)
                continue;
            const QImage big =
                icon.scaled(icon.size() * kEnlarged, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            p.drawImage(x, top + kGap + kLargest - big.height(), big);
            x += big.width() + kGap;
        }
    }
    p.end();
    if (!sheet.save(target, "PNG"))
        throw std::runtime_error("cannot write " + target.toStdString());
}

}  // namespace artwork
