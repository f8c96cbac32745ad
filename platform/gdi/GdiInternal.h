#pragma once
// What the handles of the graphics layer point to. Private to platform/gdi.
//
// Lifetime: an object starts with one reference, its owner's. Selecting it into a context adds
// one and deselecting drops it; DeleteObject drops the owner's. The memory goes when the last
// reference does, so a context never holds freed pixels.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

enum class GdiKind : std::uint8_t { Bitmap, Brush, DC };

struct GdiHeader {
    GdiKind kind;
    bool stock = false;    // never deleted
    bool deleted = false;  // the owner let go; alive while still selected somewhere
    int refs = 1;
    CGdiObject* wrapper = nullptr;  // the wrapper that owns it, if any
};

enum class BitmapFormat : std::uint8_t {
    Rgb32,  // top row first, 0xFFRRGGBB
    Mono,   // top row first, one byte per pixel holding 0 or 1
    Dib8,   // bottom row first, rows padded to 4 bytes, indices into colors
};

// Storage whose new elements are left as they are on resize: a pixel buffer gets its first
// values from whoever writes it first (see HBITMAP__::pixelsPending), never twice.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using PixelBuffer = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

struct HBITMAP__ {
    GdiHeader header{GdiKind::Bitmap};
    BitmapFormat format = BitmapFormat::Rgb32;
    int width = 0;
    int height = 0;
    PixelBuffer rgb;  // Rgb32
    // Of a new 32-bit bitmap: rgb has not been written yet and stands for opaque black. It gets
    // that black before anything reads it or writes only part of it (DefinePixels), or is
    // simply dropped when an operation writes every pixel first (PrepareToWrite).
    bool pixelsPending = false;
    std::vector<std::uint8_t> bytes;  // Mono and Dib8
    int dibStride = 0;
    int colorCount = 0;
    RGBQUAD colors[256] = {};
    // Counts the operations that wrote to the bitmap, so that what is derived from its pixels
    // can tell when it is out of date. Monochrome bitmaps are written only through contexts.
    std::uint64_t version = 0;
    // The bounds of every write through a context since the bitmap's mark (CDC::MarkWritten), for
    // whoever keeps another bitmap equal to it; until its first mark, and after its pixels were
    // handed out to be overwritten, every pixel counts as written (markValid false).
    bool markValid = false;
    RECT writtenSinceMark{};
    // Of a monochrome bitmap used as a mask: per row, the runs of 0 bits as [begin, end) pairs,
    // rows from runStarts[y] to runStarts[y + 1]; valid while runsVersion equals version.
    std::uint64_t runsVersion = ~0ull;
    std::vector<int> runStarts;
    std::vector<int> runs;
};

struct HBRUSH__ {
    GdiHeader header{GdiKind::Brush};
    bool hollow = false;
    COLORREF color = 0;
};

enum class DcKind : std::uint8_t { Memory, Surface, Printer };

struct HDC__ {
    GdiHeader header{GdiKind::DC};
    DcKind dcKind = DcKind::Memory;
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    COLORREF bkColor = 0x00FFFFFF;
    COLORREF textColor = 0x00000000;
    int stretchMode = BLACKONWHITE;
    std::function<void(const RECT& changed)> onChanged;
    int horzRes = 0;
    int vertRes = 0;
};

namespace gdi {

constexpr std::uint32_t kOpaque = 0xFF000000u;

constexpr std::uint32_t ToPixel(COLORREF c)
{
    return kOpaque | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ToColorRef(std::uint32_t p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
inline std::uint32_t QuadToPixel(const RGBQUAD& q)
{
    return kOpaque | (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

inline GdiHeader* HeaderOf(HGDIOBJ object) { return static_cast<GdiHeader*>(object); }

// Every handle type starts with its GdiHeader, so a handle is also a pointer to its header.
inline GdiHeader* HeaderOf(HBITMAP b) { return &b->header; }
inline GdiHeader* HeaderOf(HBRUSH b) { return &b->header; }

void Retain(HGDIOBJ object);
void Release(HGDIOBJ object);

HBITMAP NewBitmap(BitmapFormat format, int width, int height);
HBITMAP StockMonoBitmap();  // the 1 x 1 stand-in of a fresh memory context

// Gives a new 32-bit bitmap the opaque black it stands for; every reader of pixels and every
// writer of only some of them calls this first.
inline void DefinePixels(HBITMAP__& b)
{
    if (!b.pixelsPending)
        return;
    std::fill(b.rgb.begin(), b.rgb.end(), kOpaque);
    b.pixelsPending = false;
}

// Called by an operation about to write into b: writesEveryPixel when it gives every pixel a
// value that does not depend on what was there, so a new bitmap needs no black first.
inline void PrepareToWrite(HBITMAP__& b, bool writesEveryPixel)
{
    if (writesEveryPixel)
        b.pixelsPending = false;
    else
        DefinePixels(b);
}

inline bool CoversBitmap(const HBITMAP__& b, int left, int top, int right, int bottom)
{
    return left <= 0 && top <= 0 && right >= b.width && bottom >= b.height;
}

// Largest bitmap side and area the layer makes; anything beyond is refused.
constexpr int kMaxSide = 32768;
constexpr long long kMaxPixels = 1LL << 27;
inline bool SizeIsSane(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

inline RECT AreaBounds(int x, int y, int width, int height)
{
    return RECT{x, y, x + width, y + height};
}

// Every operation that wrote to a context's bitmap ends here, with the bounds of the pixels it
// may have written (right and bottom exclusive, inside the bitmap).
inline void NotifyChanged(HDC dc, const RECT& changed)
{
    HBITMAP__& b = *dc->bitmap;
    ++b.version;
    if (changed.left < changed.right && changed.top < changed.bottom) {
        RECT& w = b.writtenSinceMark;
        if (w.left >= w.right || w.top >= w.bottom) {
            w = changed;
        } else {
            w.left = std::min(w.left, changed.left);
            w.top = std::min(w.top, changed.top);
            w.right = std::max(w.right, changed.right);
            w.bottom = std::max(w.bottom, changed.bottom);
        }
    }
    if (dc->onChanged)
        dc->onChanged(changed);
}

}  // namespace gdi
