/*
 * Lays pictures out on one labelled PNG sheet. The files are first loaded and sorted into wide
 * strips and ordinary cells, since both counts are needed to size the sheet. Strips are then drawn
 * from the top, one per row, and the cells follow in a six-column grid below them. An unreadable
 * picture throws during loading, before the target is written.
 */
#include "ContactSheet.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace artwork {
namespace {

// Each cell: the picture fitted into a box, its name and size underneath.
constexpr int kColumns = 6, kBoxWidth = 280, kBoxHeight = 240, kLabel = 22;
constexpr int kCellWidth = kBoxWidth + 20, kCellHeight = kBoxHeight + kLabel + 18;

// Wide, low strips (the toolbar) get a row of their own so that their buttons stay legible.
bool IsStrip(const QImage& image) { return image.width() >= image.height() * 8; }

}  // namespace

void WriteContactSheet(const QStringList& pictures, const QString& target)
{
    std::vector<std::pair<QString, QImage>> cells, strips;
    for (const QString& path : pictures) {
        QImage image(path);
        if (image.isNull())
            throw std::runtime_error("cannot read " + path.toStdString());
        (IsStrip(image) ? strips : cells).emplace_back(QFileInfo(path).fileName(), image);
    }
    // Rounded up, so that 7 cells take 2 rows and none take 0.
    const int rows = int((cells.size() + kColumns - 1) / kColumns);
    // Room for a strip 20 pixels high at three times its size, its label and a gap: 102 pixels.
    const int stripHeight = 20 * 3 + kLabel + 20;
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight + int(strips.size()) * stripHeight + 10,
                 QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 108));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(QColor(240, 240, 240));

    // Running top edge of the next strip; after the loop it is where the grid begins.
    int y = 10;
    for (const auto& [name, image] : strips) {
        const QImage big = image.scaled(image.width() * 3, image.height() * 3, Qt::KeepAspectRatio,
                                        Qt::FastTransformation);
        p.drawImage(10, y, big);
        p.drawText(QRect(10, y + big.height() + 2, sheet.width() - 20, kLabel),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString("%1  %2 x %3").arg(name).arg(image.width()).arg(image.height()));
        y += stripHeight;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& [name, image] = cells[i];
        // With cells of 300 by 280, the eighth picture (i = 7) lands at cx = 300, cy = y + 280.
        const int cx = int(i % kColumns) * kCellWidth, cy = y + int(i / kColumns) * kCellHeight;
        const int box = kBoxHeight;
        // Pictures wider than 64 pixels that already fit the box keep their own size.
        QImage shown = image;
        if (image.width() > kBoxWidth || image.height() > box)
            shown = image.scaled(kBoxWidth, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        else if (image.width() <= 64) {
            // Small pictures enlarged pixel for pixel, as far as the box allows.
            const int factor = std::min({4, kBoxWidth / image.width(), box / image.height()});
            // The whole-number factor keeps pixels square and sharp: 16 x 16 grows by 4, while 64
            // x 100 grows only by 2 because 240 / 100 limits it.
            shown = image.scaled(image.width() * factor, image.height() * factor,
                                 Qt::KeepAspectRatio, Qt::FastTransformation);
        }
        // Centres the picture in its cell, whatever size the scaling left it.
        p.drawImage(cx + (kCellWidth - shown.width()) / 2, cy + 6 + (box - shown.height()) / 2,
                    shown);
        p.drawText(QRect(cx, cy + box + 8, kCellWidth, kLabel), Qt::AlignCenter,
                   QString("%1  %2 x %3").arg(name).arg(image.width()).arg(image.height()));
    }
    // The painter has to finish with the sheet before the image is saved.
    p.end();
    if (!sheet.save(target, "PNG"))
        throw std::runtime_error("cannot write " + target.toStdString());
}

}  // namespace artwork
