// CBitmap::LoadBitmap lives with the resources, not the graphics layer, so that the graphics
// layer needs nothing but itself.
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/gdi/DC.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"
#include "platform/resources/BitmapFile.h"
#include "platform/resources/ResourceTable.h"

namespace {

std::uint32_t PixelOf(const RGBQUAD& q)
{
    return 0xFF000000u | (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) |
           q.rgbBlue;
}

// The 32-bit pixel of column x of a stored row.
std::uint32_t ReadPixel(const BitmapFileView& v, const unsigned char* row, int x,
                        const std::uint32_t* palette)
{
    switch (v.header.biBitCount) {
    case 1: return palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4: return palette[(x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F)];
    case 8: return palette[row[x]];
    case 24:
        return 0xFF000000u | (std::uint32_t(row[3 * x + 2]) << 16) |
               (std::uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    default:
        return 0xFF000000u | (std::uint32_t(row[4 * x + 2]) << 16) |
               (std::uint32_t(row[4 * x + 1]) << 8) | row[4 * x];
    }
}

// A large picture compiled into the program need not keep its file's pages in the program's
// memory once its pixels are decoded: they are read back from the program's file, unchanged, the
// next time it loads. Small pictures keep theirs, so a load that recurs often faults no pages. Only
// a blob inside a loaded program or library is let go of (a table registered from other memory
// would lose its contents), and the build makes those read-only.
constexpr std::size_t kLeastBlobToLetGo = 256 * 1024;

void LetGoOfBlobPages(const ResourceBlob& blob)
{
    Dl_info image{};
    if (blob.size < kLeastBlobToLetGo || dladdr(blob.data, &image) == 0)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(blob.data);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + blob.size) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    if (m_hObject || resourceId > 0xFFFF)
        return FALSE;
    const ResourceBlob* blob = FindBitmapBlob(static_cast<std::uint16_t>(resourceId));
    BitmapFileView view;
    if (!blob || !ParseBitmapFile(blob->data, blob->size, &view))
        return FALSE;
    if (!CreateCompatibleBitmap(nullptr, view.width, view.height))
        return FALSE;
    // Indices past the file's own table read as black.
    std::uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = i < view.colorCount ? PixelOf(view.colors[i]) : 0xFF000000u;
    // Every row below is written in full, so the new bitmap needs no black first.
    Bitmap32View target = GetBitmapPixelsToOverwrite(*this);
    for (int y = 0; y < view.height; ++y) {
        const int stored = view.bottomUp ? view.height - 1 - y : y;
        const unsigned char* row = view.pixels + static_cast<std::size_t>(stored) * view.stride;
        std::uint32_t* out = target.bits + static_cast<std::size_t>(y) * view.width;
        if (view.header.biBitCount == 8) {
            // The scenes are 8-bit and large; they load at every change of scene.
            for (int x = 0; x < view.width; ++x)
                out[x] = palette[row[x]];
            continue;
        }
        for (int x = 0; x < view.width; ++x)
            out[x] = ReadPixel(view, row, x, palette);
    }
    LetGoOfBlobPages(*blob);
    return TRUE;
}
