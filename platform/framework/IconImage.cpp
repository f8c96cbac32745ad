/*
 * Turns the bytes of a bitmap file into a QImage pixel by pixel: the loop picks the stored row for
 * each output row, and PixelOf unpacks one colour from it.
 */
#include "platform/framework/IconImage.h"

#include "platform/resources/BitmapFile.h"

namespace {

QRgb ColorOf(const RGBQUAD& quad) { return qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue); }

// The colour of pixel x of a stored row, at any depth ParseBitmapFile accepts.
QRgb PixelOf(const BitmapFileView& file, const unsigned char* row, int x)
{
    const int bits = file.header.biBitCount;
    if (bits == 24 || bits == 32) {
        const unsigned char* bgr = row + static_cast<std::ptrdiff_t>(x) * (bits / 8);
        return qRgb(bgr[2], bgr[1], bgr[0]);
    }
    const int perByte = 8 / bits;
    // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 reads byte 1 with shift 8 - 4
    // * 2 = 0, its low half.
    const int shift = 8 - bits * (x % perByte + 1);
    const int index = (row[x / perByte] >> shift) & ((1 << bits) - 1);
    // An index beyond the colour table gives black.
    return index < file.colorCount ? ColorOf(file.colors[index]) : qRgb(0, 0, 0);
}

}  // namespace

QImage IconImageOfBitmapFile(const unsigned char* data, std::size_t size)
{
    BitmapFileView file{};
    if (!ParseBitmapFile(data, size, &file))
        return {};
    QImage image(file.width, file.height, QImage::Format_RGB32);
    for (int y = 0; y < file.height; ++y) {
        // In a bottom-up file of 10 rows, output row 0 is stored row 9.
        const int stored = file.bottomUp ? file.height - 1 - y : y;
        const unsigned char* row = file.pixels + static_cast<std::ptrdiff_t>(stored) * file.stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < file.width; ++x)
            out[x] = PixelOf(file, row, x);
    }
    return image;
}
