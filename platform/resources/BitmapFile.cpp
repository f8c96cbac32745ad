/*
 * Checks a BMP held in memory from its signature to its last pixel row and, once every check has
 * passed, describes it through pointers into the caller's bytes. The length is tested before the
 * headers are copied out, and the sides are bounded before they enter the size products. Nothing
 * is allocated or kept, so a filled view lasts only as long as the bytes behind it.
 */
#include "platform/resources/BitmapFile.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 1LL << 26;

}  // namespace

bool ParseBitmapFile(const unsigned char* data, std::size_t size, BitmapFileView* view)
{
    constexpr std::size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    if (!data || size < headers || data[0] != 'B' || data[1] != 'M')
        return false;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    std::memcpy(&file, data, sizeof file);
    std::memcpy(&info, data + sizeof file, sizeof info);
    if (info.biSize != sizeof(BITMAPINFOHEADER) || info.biPlanes != 1 ||
        info.biCompression != BI_RGB)
        return false;
    const int bits = info.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    if (info.biWidth <= 0 || info.biWidth > kMaxSide || info.biHeight == 0 ||
        info.biHeight < -kMaxSide || info.biHeight > kMaxSide)
        return false;
    const long long width = info.biWidth;
    // Widened before the sign is turned, so the negation is done in 64 bits.
    const long long height =
        info.biHeight < 0 ? -static_cast<long long>(info.biHeight) : info.biHeight;
    if (width * height > kMaxPixels)
        return false;
    const long long maxColors = bits <= 8 ? (1LL << bits) : 0;
    // A count of 0 means the full table for the depth: 16 entries at 4 bits, none at 24 or 32.
    const long long colors = info.biClrUsed == 0 ? maxColors : info.biClrUsed;
    if (colors > (bits <= 8 ? maxColors : 256))
        return false;
    const long long tableEnd = static_cast<long long>(headers) + 4 * colors;
    // Rows round up to whole 32-bit words: 5 pixels of 24 bits give (120 + 31) / 32 = 4 words, 16
    // bytes.
    const long long stride = ((width * bits + 31) / 32) * 4;
    if (file.bfOffBits != tableEnd || tableEnd + stride * height > static_cast<long long>(size))
        return false;
    if (view) {
        view->header = info;
        view->colors = reinterpret_cast<const RGBQUAD*>(data + headers);
        view->colorCount = static_cast<int>(colors);
        view->pixels = data + tableEnd;
        view->stride = static_cast<int>(stride);
        view->bottomUp = info.biHeight > 0;
        view->width = static_cast<int>(width);
        view->height = static_cast<int>(height);
    }
    return true;
}
