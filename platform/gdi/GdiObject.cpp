/*
 * Creates, shares and frees bitmaps and brushes, and ties each handle to the wrapper object that
 * owns it. Creation goes through NewBitmap or a new brush and ends in Attach, which links wrapper
 * and header both ways. Deletion unlinks them and drops the owner's reference; Release frees the
 * memory once no context holds the object either. Pixel buffers of freed bitmaps pass through two
 * pools, from which NewBitmap takes them again.
 */
#include "platform/gdi/GdiObject.h"

#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/ScreenMetrics.h"

namespace gdi {

namespace {
void DeleteBitmap(HBITMAP bitmap);
}

void Retain(HGDIOBJ object)
{
    if (object)
        ++HeaderOf(object)->refs;
}

void Release(HGDIOBJ object)
{
    if (!object)
        return;
    GdiHeader* header = HeaderOf(object);
    // Stock is tested before the decrement, so releasing a shared stock object never counts it
    // down.
    if (header->stock || --header->refs > 0)
        return;
    // The handle carries no static type, so the kind selects the cast that lets delete run the
    // right destructor.
    switch (header->kind) {
    case GdiKind::Bitmap: DeleteBitmap(static_cast<HBITMAP>(object)); break;
    case GdiKind::Brush: delete static_cast<HBRUSH>(object); break;
    case GdiKind::DC: delete static_cast<HDC>(object); break;
    }
}

namespace {

// Pixel buffers of freed bitmaps, kept for the next bitmap of about their size: a bitmap freed and
// made again at the same size then costs no fresh buffer, whose megabytes would cost a page fault
// per 4 KB. At most eight buffers and 64 MB are kept, none larger than an eighth of the screen: a
// larger buffer (a whole frame, the source of a stretch, a printer page) is made seldom and
// filled by work that dwarfs its page faults, and kept it would hold megabytes that nothing may
// take again, so it goes back to the system at once.
template <class Buffer>
class BufferPool {
public:
    using T = typename Buffer::value_type;
    // Sizes here count elements, not bytes. A request for 100,000 accepts a capacity from 100,000
    // to 125,000, so a small bitmap never ties up a much larger buffer. The result still has its
    // old length and contents, or is empty when nothing fits; the caller sets both.
    Buffer Take(std::size_t size)
    {
        for (std::size_t i = 0; i < m_free.size(); ++i)
            if (m_free[i].capacity() >= size && m_free[i].capacity() <= size + size / 4) {
                Buffer buffer = std::move(m_free[i]);
                m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(i));
                // Moving a vector keeps its capacity, so this subtracts exactly what Give added.
                m_bytes -= buffer.capacity() * sizeof(T);
                return buffer;
            }
        return {};
    }
    void Give(Buffer&& buffer)
    {
        const std::size_t bytes = buffer.capacity() * sizeof(T);
        // A refused buffer is not moved from and is freed with its bitmap. That includes the empty
        // buffer of the format the bitmap does not use. On a 1920 x 1080 screen the last test
        // refuses anything above 1,036,800 bytes.
        if (bytes < kSmallest || bytes > kLimit || bytes > ScreenBytes() / 8)
            return;
        // The oldest buffers go first. The loop ends with room for the new one, since bytes alone
        // is within kLimit.
        while (!m_free.empty() && (m_free.size() >= kCount || m_bytes + bytes > kLimit)) {
            m_bytes -= m_free.front().capacity() * sizeof(T);
            m_free.erase(m_free.begin());
        }
        m_bytes += bytes;
        m_free.push_back(std::move(buffer));
    }

private:
    // A 32-bit bitmap of the whole screen.
    static std::size_t ScreenBytes()
    {
        return static_cast<std::size_t>(GetSystemMetrics(SM_CXSCREEN)) *
               static_cast<std::size_t>(GetSystemMetrics(SM_CYSCREEN)) * 4;
    }
    static constexpr std::size_t kSmallest = 64 * 1024;
    static constexpr std::size_t kLimit = 64 * 1024 * 1024;
    static constexpr std::size_t kCount = 8;
    std::vector<Buffer> m_free;
    std::size_t m_bytes = 0;
};

// The limits on count and bytes apply to each of the two pools separately.
BufferPool<PixelBuffer>& RgbPool()
{
    static BufferPool<PixelBuffer> pool;
    return pool;
}
BufferPool<std::vector<std::uint8_t>>& BytePool()
{
    static BufferPool<std::vector<std::uint8_t>> pool;
    return pool;
}

void DeleteBitmap(HBITMAP bitmap)
{
    RgbPool().Give(std::move(bitmap->rgb));
    BytePool().Give(std::move(bitmap->bytes));
    delete bitmap;
}

}  // namespace

HBITMAP NewBitmap(BitmapFormat format, int width, int height)
{
    // Checked before any arithmetic, so the pixel count and the padded row size below cannot
    // overflow.
    if (!SizeIsSane(width, height))
        return nullptr;
    auto* bitmap = new HBITMAP__;
    bitmap->format = format;
    bitmap->width = width;
    bitmap->height = height;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    switch (format) {
    case BitmapFormat::Rgb32:
        // Black only once something could see it: most new 32-bit bitmaps are wholly written
        // by their first transfer.
        bitmap->rgb = RgbPool().Take(pixels);
        // The allocator leaves new elements unset and a recycled buffer keeps old pixels, so the
        // contents are garbage until pixelsPending is settled.
        bitmap->rgb.resize(pixels);
        bitmap->pixelsPending = true;
        break;
    case BitmapFormat::Mono:
        bitmap->bytes = BytePool().Take(pixels);
        // Unlike the 32-bit case, nothing marks these bytes as pending, so a recycled buffer has
        // to be cleared here.
        bitmap->bytes.assign(pixels, 0);
        break;
    case BitmapFormat::Dib8:
        // Rounds up to a multiple of 4: width 5 gives 8, width 8 stays 8.
        bitmap->dibStride = (width + 3) & ~3;
        bitmap->bytes = BytePool().Take(static_cast<std::size_t>(bitmap->dibStride) * height);
        bitmap->bytes.assign(static_cast<std::size_t>(bitmap->dibStride) * height, 0);
        break;
    }
    return bitmap;
}

HBITMAP StockMonoBitmap()
{
    static HBITMAP stock = [] {
        HBITMAP b = NewBitmap(BitmapFormat::Mono, 1, 1);
        b->header.stock = true;
        return b;
    }();
    return stock;
}

}  // namespace gdi

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Refusing a null handle lets creators pass on a failed NewBitmap directly and return FALSE.
    if (m_hObject || !hObject)
        return FALSE;
    m_hObject = hObject;
    GdiHeader* header = gdi::HeaderOf(hObject);
    // A stock object is shared by many wrappers, so it records none of them as its owner.
    if (!header->stock)
        header->wrapper = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    // The link is cleared only if it points here; a stock object has none, and another wrapper may
    // have attached the handle since.
    if (h && gdi::HeaderOf(h)->wrapper == this)
        gdi::HeaderOf(h)->wrapper = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaching first leaves this wrapper empty even when the object is a stock one that the
    // global function refuses to delete.
    return ::DeleteObject(Detach());
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    if (!hObject)
        return FALSE;
    GdiHeader* header = gdi::HeaderOf(hObject);
    // The deleted test matters while a context still holds the object: a second call would
    // otherwise drop the context's reference.
    if (header->stock || header->deleted || header->kind == GdiKind::DC)
        return FALSE;
    // A wrapper must not delete the object a second time.
    if (header->wrapper)
        header->wrapper->m_hObject = nullptr;
    header->wrapper = nullptr;
    header->deleted = true;
    // Must come last, as it may free the header.
    gdi::Release(hObject);
    return TRUE;
}

HGDIOBJ GetStockObject(int stockObject)
{
    auto makeBrush = [](bool hollow, COLORREF color) {
        auto* brush = new HBRUSH__;
        brush->header.stock = true;
        brush->hollow = hollow;
        brush->color = color;
        return brush;
    };
    static HBRUSH white = makeBrush(false, 0x00FFFFFF);
    static HBRUSH black = makeBrush(false, 0x00000000);
    static HBRUSH hollow = makeBrush(true, 0);
    switch (stockObject) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return hollow;
    default: return nullptr;
    }
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int width, int height)
{
    if (m_hObject)
        return FALSE;
    return Attach(gdi::NewBitmap(BitmapFormat::Rgb32, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (m_hObject || planes != 1 || bitsPerPixel != 1)
        return FALSE;
    HBITMAP bitmap = gdi::NewBitmap(BitmapFormat::Mono, width, height);
    if (!bitmap)
        return FALSE;
    if (bits) {
        const auto* rows = static_cast<const std::uint8_t*>(bits);
        // Input rows are padded to 16 bits, so width 17 takes 4 bytes. The leftmost pixel is the
        // highest bit: x = 10 reads byte 1 shifted right by 5.
        const int rowBytes = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap->bytes[static_cast<std::size_t>(y) * width + x] =
                    (rows[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
    }
    return Attach(bitmap);
}

int CBitmap::GetBitmap(BITMAP* pBitmap) const
{
    if (!m_hObject || !pBitmap)
        return 0;
    const auto* b = static_cast<HBITMAP>(m_hObject);
    BITMAP info;
    info.bmWidth = b->width;
    info.bmHeight = b->height;
    switch (b->format) {
    case BitmapFormat::Rgb32:
        info.bmBitsPixel = 32;
        info.bmWidthBytes = b->width * 4;
        break;
    case BitmapFormat::Mono:
        info.bmBitsPixel = 1;
        // Reports the packed 1-bit row size that CreateBitmap reads, not the one byte per pixel
        // used in storage.
        info.bmWidthBytes = ((b->width + 15) / 16) * 2;
        break;
    case BitmapFormat::Dib8:
        info.bmBitsPixel = 8;
        info.bmWidthBytes = b->dibStride;
        // Points at the section's own pixels, not a copy, so it is valid only while the bitmap
        // lives.
        info.bmBits = const_cast<std::uint8_t*>(b->bytes.data());
        break;
    }
    *pBitmap = info;
    return static_cast<int>(sizeof(BITMAP));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject)
        return FALSE;
    auto* brush = new HBRUSH__;
    // Clears the top byte, so the stored colour holds only its three channels.
    brush->color = color & 0x00FFFFFF;
    return Attach(brush);
}
