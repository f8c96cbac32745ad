#include "PngWriter.h"

#include <QImageWriter>

#include <algorithm>
#include <stdexcept>

namespace artwork {

void WritePng(const QString& path, const QImage& image)
{
    // A fresh copy carries none of the source's text or colour space, and 96 dpi instead of
    // whatever the screen of the moment would give.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QImage clean(pixels.size(), QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        std::copy_n(pixels.constScanLine(y), pixels.bytesPerLine(), clean.scanLine(y));
    clean.setDotsPerMeterX(3780);
    clean.setDotsPerMeterY(3780);
    QImageWriter writer(path, "png");
    if (!writer.write(clean))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
}

}  // namespace artwork
