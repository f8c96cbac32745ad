/*
 * Keeps the state of a device context and does its selections, solid fills and single-pixel
 * access. A context starts as a memory, surface or printer one, and that kind decides whether
 * another bitmap can be selected and which size is reported. It holds a counted reference to its
 * bitmap and to a selected brush, taken on selection and put down when another replaces them or
 * the context is deleted. Drawing is clipped first, then prepares the bitmap, writes the pixels
 * and last reports the changed rectangle. Without a context, calls change nothing and return a
 * failure value.
 */
#include "platform/gdi/DC.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/ScreenMetrics.h"

// Wrappers handed out for objects that were not selected through a wrapper of their own. They
// never own what they show.
struct CDC::Temporaries {
    CBitmap bitmap;
    CBrush brush;
    CGdiObject stock;
    ~Temporaries()
    {
        // Member destructors run after this body, so they find no handle left to act on.
        bitmap.m_hObject = nullptr;
        brush.m_hObject = nullptr;
        stock.m_hObject = nullptr;
    }
};

namespace {

// The context takes its own reference to the bitmap, which DeleteDC puts down; the caller's
// reference is untouched.
HDC NewDC(DcKind kind, HBITMAP bitmap)
{
    auto* dc = new HDC__;
    dc->dcKind = kind;
    dc->bitmap = bitmap;
    gdi::Retain(bitmap);
    return dc;
}

// Prefers the wrapper the object already has. Otherwise the temporary is pointed at the object, so
// a wrapper returned this way shows something else after the next selection that uses the same
// temporary.
template <class Wrapper>
Wrapper* WrapperFor(HGDIOBJ object, Wrapper& temporary)
{
    if (!object)
        return nullptr;
    if (auto* own = dynamic_cast<Wrapper*>(gdi::HeaderOf(object)->wrapper))
        return own;
    temporary.m_hObject = object;
    return &temporary;
}

}  // namespace

CDC::CDC() : m_temporaries(std::make_unique<Temporaries>()) {}

CDC::~CDC()
{
    if (m_ownsDC)
        DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    if (m_hDC)
        return FALSE;
    // A memory context is never without a bitmap: it starts on the stock monochrome one until
    // another is selected.
    m_hDC = NewDC(DcKind::Memory, gdi::StockMonoBitmap());
    m_ownsDC = true;
    return TRUE;
}

BOOL CDC::AttachSurface(HBITMAP surface, std::function<void(const RECT& changed)> onChanged)
{
    if (m_hDC || !surface || surface->format != BitmapFormat::Rgb32)
        return FALSE;
    m_hDC = NewDC(DcKind::Surface, surface);
    // The callback is stored in the context itself, so it stays with the handle through Detach and
    // Attach.
    m_hDC->onChanged = std::move(onChanged);
    m_ownsDC = true;
    return TRUE;
}

BOOL CDC::AttachSurface(HBITMAP surface, std::function<void()> onChanged)
{
    std::function<void(const RECT&)> bounded;
    // An empty callback stays empty. Wrapped in the lambda it would look callable and throw when
    // invoked.
    if (onChanged)
        bounded = [onChanged = std::move(onChanged)](const RECT&) { onChanged(); };
    return AttachSurface(surface, std::move(bounded));
}

BOOL CDC::CreatePrinterPage(int horzRes, int vertRes)
{
    if (m_hDC)
        return FALSE;
    HBITMAP page = gdi::NewBitmap(BitmapFormat::Rgb32, horzRes, vertRes);
    if (!page)
        return FALSE;
    gdi::PrepareToWrite(*page, true);
    std::fill(page->rgb.begin(), page->rgb.end(), gdi::ToPixel(0x00FFFFFF));  // blank paper
    m_hDC = NewDC(DcKind::Printer, page);
    gdi::Release(page);  // the context holds the only reference
    m_hDC->horzRes = horzRes;
    m_hDC->vertRes = vertRes;
    m_ownsDC = true;
    return TRUE;
}

HBITMAP CDC::GetPageBitmap() const
{
    return m_hDC && m_hDC->dcKind == DcKind::Printer ? m_hDC->bitmap : nullptr;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach clears the handle first, so this object no longer refers to the context being freed
    // and a second call returns FALSE.
    HDC dc = Detach();
    gdi::Release(dc->bitmap);
    gdi::Release(dc->brush);
    delete dc;
    return TRUE;
}

BOOL CDC::Attach(HDC hDC)
{
    if (m_hDC || !hDC)
        return FALSE;
    m_hDC = hDC;
    // Ownership comes with the handle: the destructor will delete the context unless Detach gives
    // it up first.
    m_ownsDC = true;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_ownsDC = false;
    return dc;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    if (!m_hDC || !hObject)
        return nullptr;
    GdiHeader* header = gdi::HeaderOf(hObject);
    HGDIOBJ previous = nullptr;
    if (header->kind == GdiKind::Bitmap) {
        // Only memory contexts change bitmaps; a surface or printer context stays on the one it
        // was made with.
        if (m_hDC->dcKind != DcKind::Memory)
            return nullptr;
        previous = m_hDC->bitmap;
        gdi::Retain(hObject);
        m_hDC->bitmap = static_cast<HBITMAP>(hObject);
    } else if (header->kind == GdiKind::Brush) {
        // A context without a brush reports the stock null brush, so success can be told from the
        // nullptr of a failure.
        previous = m_hDC->brush ? static_cast<HGDIOBJ>(m_hDC->brush) : GetStockObject(NULL_BRUSH);
        gdi::Retain(hObject);
        m_hDC->brush = static_cast<HBRUSH>(hObject);
    } else {
        return nullptr;
    }
    // Put down the reference of the previous selection only after taking the new one, so that
    // reselecting the same object cannot free it. A previous object that was deleted while
    // selected goes now, and there is nothing left to hand back.
    GdiHeader* old = gdi::HeaderOf(previous);
    // Must be worked out before the release, after which the old object may be gone. A count of 1
    // means only this context still holds it. Reselecting an object with count 1 raises it to 2
    // first, so it is not taken for freed.
    const bool freed = !old->stock && old->refs == 1;
    gdi::Release(previous);
    return freed ? nullptr : previous;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->m_hObject)
        return nullptr;
    HGDIOBJ previous = SelectObject(pBitmap->m_hObject);
    return WrapperFor(previous, m_temporaries->bitmap);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (!pBrush || !pBrush->m_hObject)
        return nullptr;
    HGDIOBJ previous = SelectObject(pBrush->m_hObject);
    return WrapperFor(previous, m_temporaries->brush);
}

CGdiObject* CDC::SelectStockObject(int stockObject)
{
    HGDIOBJ stock = GetStockObject(stockObject);
    if (!stock)
        return nullptr;
    HGDIOBJ previous = SelectObject(stock);
    return WrapperFor(previous, m_temporaries->stock);
}

HBITMAP CDC::GetCurrentBitmap() const { return m_hDC ? m_hDC->bitmap : nullptr; }

COLORREF CDC::SetBkColor(COLORREF color)
{
    if (!m_hDC)
        return CLR_INVALID;
    // The top byte is dropped, so stored colours compare equal on their three colour bytes alone.
    return std::exchange(m_hDC->bkColor, color & 0x00FFFFFF);
}

COLORREF CDC::GetBkColor() const { return m_hDC ? m_hDC->bkColor : CLR_INVALID; }

COLORREF CDC::SetTextColor(COLORREF color)
{
    if (!m_hDC)
        return CLR_INVALID;
    return std::exchange(m_hDC->textColor, color & 0x00FFFFFF);
}

COLORREF CDC::GetTextColor() const { return m_hDC ? m_hDC->textColor : CLR_INVALID; }

int CDC::SetStretchBltMode(int mode)
{
    if (!m_hDC || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_hDC->stretchMode, mode);
}

int CDC::GetStretchBltMode() const { return m_hDC ? m_hDC->stretchMode : 0; }

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    if (!m_hDC)
        return;
    HBITMAP b = m_hDC->bitmap;
    const int left = std::max(x, 0), top = std::max(y, 0);
    // The right edge comes from the unclipped x, so cutting the left side does not shift the area:
    // x = -5 with width 20 fills columns 0 to 14. A zero or negative size leaves nothing to fill.
    const int right = std::min(x + width, b->width), bottom = std::min(y + height, b->height);
    if (left >= right || top >= bottom)
        return;
    // The second argument tells whether the fill replaces every pixel of the bitmap.
    gdi::PrepareToWrite(*b, gdi::CoversBitmap(*b, left, top, right, bottom));
    for (int row = top; row < bottom; ++row) {
        switch (b->format) {
        case BitmapFormat::Rgb32:
            std::fill_n(&b->rgb[static_cast<std::size_t>(row) * b->width + left], right - left,
                        gdi::ToPixel(color));
            break;
        case BitmapFormat::Mono:
            // Monochrome pixels take one byte each, and only pure white gives 1; a near white such
            // as 0x00FEFFFF gives 0.
            std::fill_n(&b->bytes[static_cast<std::size_t>(row) * b->width + left], right - left,
                        (color & 0x00FFFFFF) == 0x00FFFFFF ? 1 : 0);
            break;
        case BitmapFormat::Dib8: break;  // sections are written through their pixel pointer
        }
    }
    // Comes after the writing, so that whoever is told finds the new pixels in place.
    gdi::NotifyChanged(m_hDC, RECT{left, top, right, bottom});
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_hDC)
        return CLR_INVALID;
    HBITMAP b = m_hDC->bitmap;
    if (x < 0 || y < 0 || x >= b->width || y >= b->height)
        return CLR_INVALID;
    gdi::DefinePixels(*b);
    switch (b->format) {
    case BitmapFormat::Rgb32:
        return gdi::ToColorRef(b->rgb[static_cast<std::size_t>(y) * b->width + x]);
    case BitmapFormat::Mono:
        return b->bytes[static_cast<std::size_t>(y) * b->width + x] ? 0x00FFFFFF : 0x00000000;
    case BitmapFormat::Dib8: {
        // Section rows are stored bottom-up: with height 10, y = 0 reads row 9. The byte found is
        // an index into the colour table.
        const std::uint8_t index =
            b->bytes[static_cast<std::size_t>(b->height - 1 - y) * b->dibStride + x];
        return gdi::ToColorRef(gdi::QuadToPixel(b->colors[index]));
    }
    }
    return CLR_INVALID;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!m_hDC)
        return CLR_INVALID;
    HBITMAP b = m_hDC->bitmap;
    if (x < 0 || y < 0 || x >= b->width || y >= b->height || b->format == BitmapFormat::Dib8)
        return CLR_INVALID;
    FillSolidRect(x, y, 1, 1, color);
    // Reads the pixel back because the bitmap may not hold the colour asked for: grey on a
    // monochrome bitmap returns black.
    return GetPixel(x, y);
}

RECT CDC::WrittenSinceMark() const
{
    if (!m_hDC)
        return RECT{};
    const HBITMAP__& b = *m_hDC->bitmap;
    // Until a mark is set, the whole bitmap counts as written.
    return b.markValid ? b.writtenSinceMark : RECT{0, 0, b.width, b.height};
}

void CDC::MarkWritten()
{
    if (!m_hDC)
        return;
    // The mark belongs to the bitmap, so every context on that bitmap shares it.
    m_hDC->bitmap->markValid = true;
    m_hDC->bitmap->writtenSinceMark = RECT{};
}

int CDC::GetDeviceCaps(int index) const
{
    if (!m_hDC)
        return 0;
    const bool printer = m_hDC->dcKind == DcKind::Printer;
    switch (index) {
    // A printer context reports its page size, any other kind the screen's, whatever the size of
    // its bitmap.
    case HORZRES: return printer ? m_hDC->horzRes : GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return printer ? m_hDC->vertRes : GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}

BOOL CDC::IsPrinting() const { return m_hDC && m_hDC->dcKind == DcKind::Printer; }
