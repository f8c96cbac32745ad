/*
 * Serialises an indexed picture into a BMP file. Both public functions go through Write, which
 * assembles headers, colour table and pixel rows in one memory buffer and opens the target only
 * afterwards, so a picture refused for its table or indices leaves an existing file untouched.
 * Failures are thrown as exceptions.
 */
#include "BmpWriter.h"

#include <QFile>

#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// Low byte first, as BMP requires, whatever the byte order of the machine.
void Put16(std::vector<char>& out, unsigned v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Write(const QString& path, const IndexedImage& image, int bitsPerPixel)
{
    const int entries = int(image.table.size());
    // Bits rounded up to whole 32-bit words: 5 pixels at 8 bits give (40 + 31) / 32 = 2 words, so
    // 8 bytes.
    const int stride = ((image.width * bitsPerPixel + 31) / 32) * 4;
    // File header, info header, then four bytes per colour: 16 entries put the pixels at byte 118.
    const unsigned pixelOffset = 14 + 40 + 4 * unsigned(entries);
    const unsigned imageSize = unsigned(stride) * unsigned(image.height);
    std::vector<char> out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + imageSize);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, unsigned(image.width));
    Put32(out, unsigned(image.height));
    Put16(out, 1);
    Put16(out, unsigned(bitsPerPixel));
    Put32(out, 0);  // uncompressed
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    // The count is written out because zero would mean a full table for the bit depth.
    Put32(out, unsigned(entries));
    Put32(out, 0);
    for (QRgb c : image.table) {
        out.push_back(char(qBlue(c)));
        out.push_back(char(qGreen(c)));
        out.push_back(char(qRed(c)));
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<char> row(std::size_t(stride), 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t index = image.pixels[std::size_t(y) * image.width + x];
            if (bitsPerPixel == 8) {
                row[std::size_t(x)] = char(index);
            } else {
                if (index >= 16)
                    throw std::logic_error("4-bit picture with an index above 15");
                // The left pixel of a pair takes the high half of the byte: indices 3 and 10
                // become 0x3A.
                row[std::size_t(x / 2)] =
                    char(row[std::size_t(x / 2)] | (x % 2 == 0 ? index << 4 : index));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(out.data(), qint64(out.size())) != qint64(out.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

void WriteBmp8(const QString& path, const IndexedImage& image) { Write(path, image, 8); }

void WriteBmp4(const QString& path, const IndexedImage& image)
{
    if (image.table.size() != 16)
        throw std::logic_error("4-bit picture needs 16 colours");
    Write(path, image, 4);
}

}  // namespace artwork
