/*
 * Loads four bitmaps by number and paints them over one another into a single PNG. Read finds and
 * decodes each one, Masked opens up the black parts of the shape and the staff, and
 * WriteScreenPreview stretches the background and lays the rest on top. A failed lookup, read or
 * save ends in a std::runtime_error.
 */
#include "ScreenPreview.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace artwork {
namespace {

constexpr int kClientWidth = 1024, kClientHeight = 650;

QImage Read(const QString& res, int id)
{
    const QStringList files =
        QDir(res + "/bmp").entryList({QString("%1_*.bmp").arg(id)}, QDir::Files, QDir::Name);
    // The underscore in the pattern keeps 15 from matching a name such as 151_x.bmp. No match and
    // several matches are both refused.
    if (files.size() != 1)
        throw std::runtime_error("no single bitmap " + std::to_string(id));
    QImage image(res + "/bmp/" + files.front());
    if (image.isNull())
        throw std::runtime_error("cannot read bitmap " + std::to_string(id));
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pure black becomes transparent, as the program's masked drawing makes it.
QImage Masked(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0)
                row[x] = 0;
    }
    return out;
}

}  // namespace

void WriteScreenPreview(const QString& res, int backgroundId, int note, const QString& target)
{
    QImage screen =
        Read(res, backgroundId)
            .scaled(kClientWidth, kClientHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shape = Masked(Read(res, 151 + note));
    const QImage keyboard = Read(res, 131 + note);
    const QImage staff = Masked(Read(res, 171 + note));
    QPainter p(&screen);
    // The shape is centred in the space above the keyboard: with heights of 300 and 150, y is (650
    // - 150 - 300) / 2 = 100.
    p.drawImage((kClientWidth - shape.width()) / 2,
                (kClientHeight - keyboard.height() - shape.height()) / 2, shape);
    p.drawImage((kClientWidth - keyboard.width()) / 2, kClientHeight - keyboard.height() - 16,
                keyboard);
    p.drawImage(kClientWidth - staff.width() - 16, kClientHeight - staff.height() - 16, staff);
    p.end();
    if (!screen.save(target, "PNG"))
        throw std::runtime_error("cannot write " + target.toStdString());
}

}  // namespace artwork
