/*
 * Assembles a complete bitmap file in one byte vector and then writes it to disk in a single call.
 * The sizes and offsets are worked out first, because the headers at the front already name them.
 */
#include "Bitmap8.h"

#include <fstream>

namespace {

// Pushes the low byte first, as the format wants, whatever the machine's own byte order.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

bool WriteBitmap8(const std::string& path, int width, int height,
                  const std::vector<uint8_t>& indices, const std::vector<QRgb>& colourTable)
{
    // Rounds the row length up to a multiple of 4: a width of 294 gives 297 & ~3 = 296, so two
    // zero bytes end each row.
    const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
    const uint32_t tableBytes = static_cast<uint32_t>(colourTable.size()) * 4;
    const uint32_t pixelOffset = 14 + 40 + tableBytes;
    const uint32_t imageBytes = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + imageBytes);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: bottom row first
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // uncompressed
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(colourTable.size()));
    Put32(out, 0);
    for (QRgb c : colourTable) {
        out.push_back(static_cast<uint8_t>(qBlue(c)));
        out.push_back(static_cast<uint8_t>(qGreen(c)));
        out.push_back(static_cast<uint8_t>(qRed(c)));
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        // Expects indices top row first, width entries to a row without padding; with fewer than
        // width * height entries this would read past the end.
        const uint8_t* row = indices.data() + static_cast<size_t>(y) * width;
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), stride - static_cast<uint32_t>(width), 0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}
