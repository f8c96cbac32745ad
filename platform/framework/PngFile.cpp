#include "platform/framework/PngFile.h"

#include <QImage>
#include <QSaveFile>
#include <QString>

#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"

bool SaveBitmapAsPng(const CBitmap& bitmap, const std::string& path, std::string& problem)
{
    const Bitmap32View pixels = GetBitmapPixels(bitmap);
    if (pixels.bits == nullptr || pixels.width <= 0 || pixels.height <= 0) {
        problem = "There is no picture to save.";
        return false;
    }
    // The bitmap's 0xFFRRGGBB words are exactly Qt's 32-bit RGB pixels; the image only wraps them
    // while it is written.
    const QImage image(reinterpret_cast<const uchar*>(pixels.bits), pixels.width, pixels.height,
                       pixels.strideBytes, QImage::Format_RGB32);
    // Written to a new file that replaces the old one only when whole.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        problem = file.errorString().toStdString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        problem = "The picture could not be written as PNG.";
        return false;
    }
    if (!file.commit()) {
        problem = file.errorString().toStdString();
        return false;
    }
    return true;
}
