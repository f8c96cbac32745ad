#include "imaging/SurfaceBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/PaletteResource.h"

namespace {

// The first and one past the last of the n target pixels that a stretch of length source pixels
// onto n covers with source pixels [from, to): target i spans [i * length, (i + 1) * length) in
// units of 1 / n source pixel.
std::pair<int, int> CoveredTargets(int from, int to, int length, int n)
{
    const auto first = static_cast<std::int64_t>(from) * n / length;
    const auto end = (static_cast<std::int64_t>(to) * n + length - 1) / length;
    // One more on each side: whatever rounding the stretch does at the edges of a target.
    return {static_cast<int>(std::max<std::int64_t>(first - 1, 0)),
            static_cast<int>(std::min<std::int64_t>(end + 1, n))};
}

}  // namespace

CSurfaceBitmap::~CSurfaceBitmap()
{
    m_dc.DeleteDC();
    m_scaled.DeleteObject();
    ForgetFrames();
    m_prepared.DeleteObject();
    DeleteObject();
}

void CSurfaceBitmap::DropScaled()
{
    m_scaledWidth = 0;
    m_scaledHeight = 0;
}

void CSurfaceBitmap::ForgetFrames()
{
    for (KeptFrame& kept : m_keptFrames)
        ::DeleteObject(kept.frame);
    m_keptFrames.clear();
}

// Shows the frame kept for resourceId, keeping the one shown until now in its place.
bool CSurfaceBitmap::TakeKeptFrame(int resourceId)
{
    for (KeptFrame& kept : m_keptFrames) {
        if (kept.resourceId != resourceId)
            continue;
        HBITMAP frame = kept.frame;
        kept.resourceId = m_resourceId;
        kept.frame = static_cast<HBITMAP>(m_prepared.Detach());
        m_prepared.Attach(frame);
        m_resourceId = resourceId;
        return true;
    }
    return false;
}

// The frame shown until now joins the kept ones; m_prepared is then made afresh at its size.
void CSurfaceBitmap::KeepPreparedFrame()
{
    if (!m_prepared.m_hObject || m_resourceId == 0)
        return;
    m_keptFrames.push_back(KeptFrame{m_resourceId, static_cast<HBITMAP>(m_prepared.Detach())});
}

void CSurfaceBitmap::LoadStretched(CDC* pDC, int resourceId, int cx, int cy)
{
    if (resourceId == m_resourceId && cx == m_width && cy == m_height)
        return;
    DeleteObject();
    DropScaled();
    const bool sameSize = cx == m_width && cy == m_height;
    if (sameSize && resourceId > 0 && TakeKeptFrame(resourceId))
        return;
    if (resourceId <= 0 || !LoadBitmap(static_cast<UINT>(resourceId)))
        return;
    if (!m_dc.m_hDC)
        m_dc.CreateCompatibleDC(pDC);
    // Every frame has the size of the first one, so a later size is clipped as it always was.
    BITMAP first{};
    if (m_prepared.m_hObject)
        m_prepared.GetBitmap(&first);
    else
        first.bmWidth = cx, first.bmHeight = cy;
    if (sameSize)
        KeepPreparedFrame();
    else
        ForgetFrames();
    if (!m_prepared.m_hObject &&
        !m_prepared.CreateCompatibleBitmap(pDC, first.bmWidth, first.bmHeight))
        return;
    StretchSource(pDC, cx, cy);
    // Only the stretched frame is ever drawn.
    DeleteObject();
    m_resourceId = resourceId;
    m_width = cx;
    m_height = cy;
}

bool CSurfaceBitmap::StretchSource(CDC* pDC, int cx, int cy)
{
    BITMAP source;
    GetBitmap(&source);
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(pDC);
    m_dc.SetStretchBltMode(HALFTONE);
    CBitmap* oldSource = sourceDC.SelectObject(this);
    CBitmap* oldPrepared = m_dc.SelectObject(&m_prepared);
    const BOOL stretched =
        m_dc.StretchBlt(0, 0, cx, cy, &sourceDC, 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
    m_dc.SelectObject(oldPrepared);
    sourceDC.SelectObject(oldSource);
    sourceDC.DeleteDC();
    return stretched != FALSE;
}

void CSurfaceBitmap::LoadNative(CDC* pDC, int resourceId)
{
    if (resourceId == m_resourceId)
        return;
    DeleteObject();
    DropScaled();
    ForgetFrames();
    // Until a picture is loaded again the surface is empty and remembers no id, so that asking
    // for the same id later loads it afresh.
    m_resourceId = 0;
    m_width = 0;
    m_height = 0;
    if (resourceId <= 0 ||
        (!LoadSection(pDC, resourceId) && !LoadBitmap(static_cast<UINT>(resourceId)))) {
        m_prepared.DeleteObject();
        return;
    }
    BITMAP source;
    GetBitmap(&source);
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(pDC);
    if (!m_dc.m_hDC)
        m_dc.CreateCompatibleDC(pDC);
    // The copy below covers every pixel, so a bitmap of the same size from the last load serves
    // again without being cleared.
    BITMAP prepared{};
    if (m_prepared.m_hObject && m_prepared.GetBitmap(&prepared) &&
        (prepared.bmWidth != source.bmWidth || prepared.bmHeight != source.bmHeight))
        m_prepared.DeleteObject();
    if (!m_prepared.m_hObject &&
        !m_prepared.CreateCompatibleBitmap(pDC, source.bmWidth, source.bmHeight))
        return;
    CBitmap* oldSource = sourceDC.SelectObject(this);
    CBitmap* oldPrepared = m_dc.SelectObject(&m_prepared);
    m_dc.BitBlt(0, 0, source.bmWidth, source.bmHeight, &sourceDC, 0, 0, SRCCOPY);
    m_dc.SelectObject(oldPrepared);
    sourceDC.SelectObject(oldSource);
    sourceDC.DeleteDC();
    m_width = source.bmWidth;
    m_resourceId = resourceId;
    m_height = source.bmHeight;
}

// An 8-bit drawing is held as it is stored, indices and colour table, a quarter of the memory of
// its colours; its one conversion to colours is the copy into m_prepared. False, holding nothing,
// for a resource of any other kind.
bool CSurfaceBitmap::LoadSection(CDC* pDC, int resourceId)
{
    PaletteResource source;
    if (!LockPaletteResource(resourceId, &source))
        return false;
    std::vector<std::uint8_t> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader = source.header;
    info->bmiHeader.biSizeImage = 0;
    const int colors = std::min(source.colorCount, 256);
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info->bmiColors, source.colors, sizeof(RGBQUAD) * colors);
    void* bits = nullptr;
    HBITMAP section =
        CreateDIBSection(pDC ? pDC->m_hDC : nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return false;
    // The section's rows are padded as the resource's are: one copy moves them all.
    std::memcpy(bits, source.pixels,
                static_cast<std::size_t>(source.stride) * source.header.biHeight);
    Attach(section);
    return true;
}

void CSurfaceBitmap::Draw(CDC* pDC, int x, int y)
{
    if (!m_prepared.m_hObject || !pDC)
        return;
    CBitmap* old = m_dc.SelectObject(&m_prepared);
    pDC->BitBlt(x, y, m_width, m_height, &m_dc, 0, 0, SRCCOPY);
    m_dc.SelectObject(old);
}

void CSurfaceBitmap::DrawWithin(CDC* pDC, int x, int y, const RECT& clip)
{
    DrawPart(pDC, m_prepared, x, y, m_width, m_height, clip);
}

// The part inside clip of a block transfer of width x height pixels of bitmap to (x, y).
void CSurfaceBitmap::DrawPart(CDC* pDC, CBitmap& bitmap, int x, int y, int width, int height,
                              const RECT& clip)
{
    if (!bitmap.m_hObject || !pDC)
        return;
    const int left = std::max<int>(x, clip.left);
    const int top = std::max<int>(y, clip.top);
    const int right = std::min<int>(x + width, clip.right);
    const int bottom = std::min<int>(y + height, clip.bottom);
    if (right <= left || bottom <= top)
        return;
    CBitmap* old = m_dc.SelectObject(&bitmap);
    pDC->BitBlt(left, top, right - left, bottom - top, &m_dc, left - x, top - y, SRCCOPY);
    m_dc.SelectObject(old);
}

void CSurfaceBitmap::DrawStretched(CDC* pDC, int x, int y, int cx, int cy)
{
    if (!m_prepared.m_hObject || !pDC)
        return;
    CBitmap* old = m_dc.SelectObject(&m_prepared);
    pDC->StretchBlt(x, y, cx, cy, &m_dc, 0, 0, m_width, m_height, SRCCOPY);
    m_dc.SelectObject(old);
}

void CSurfaceBitmap::DrawSmooth(CDC* pDC, int x, int y, int cx, int cy)
{
    DrawSmoothWithin(pDC, x, y, cx, cy, RECT{x, y, x + cx, y + cy});
}

void CSurfaceBitmap::DrawSmoothWithin(CDC* pDC, int x, int y, int cx, int cy, const RECT& clip)
{
    if (cx == m_width && cy == m_height) {
        DrawWithin(pDC, x, y, clip);
        return;
    }
    if (!m_prepared.m_hObject || !pDC || cx <= 0 || cy <= 0)
        return;
    if ((cx != m_scaledWidth || cy != m_scaledHeight) && !MakeScaled(pDC, cx, cy))
        return;
    DrawPart(pDC, m_scaled, x, y, cx, cy, clip);
}

bool CSurfaceBitmap::MakeScaled(CDC* pDC, int cx, int cy)
{
    DropScaled();
    // The whole copy is stretched anew below, so the bitmap of a copy of the same size serves.
    BITMAP kept{};
    if (m_scaled.m_hObject && m_scaled.GetBitmap(&kept) &&
        (kept.bmWidth != cx || kept.bmHeight != cy))
        m_scaled.DeleteObject();
    if (!m_scaled.m_hObject && !m_scaled.CreateCompatibleBitmap(pDC, cx, cy))
        return false;
    m_scaledWidth = cx;
    m_scaledHeight = cy;
    UpdateScaled(RECT{0, 0, m_width, m_height});
    return true;
}

void CSurfaceBitmap::UpdateScaled(const RECT& painted)
{
    if (!m_scaledWidth || painted.right <= painted.left || painted.bottom <= painted.top)
        return;
    const auto [x0, x1] = CoveredTargets(painted.left, painted.right, m_width, m_scaledWidth);
    const auto [y0, y1] = CoveredTargets(painted.top, painted.bottom, m_height, m_scaledHeight);
    if (x0 == 0 && y0 == 0 && x1 == m_scaledWidth && y1 == m_scaledHeight) {
        StretchWhole();
        return;
    }
    // The whole picture is stretched onto a piece of the smooth copy's size placed so that only
    // the covered targets land on it: exactly the pixels a stretch of the whole would give there.
    CBitmap piece;
    if (!piece.CreateCompatibleBitmap(&m_dc, x1 - x0, y1 - y0))
        return;
    CDC pieceDC;
    pieceDC.CreateCompatibleDC(&m_dc);
    pieceDC.SetStretchBltMode(HALFTONE);
    CBitmap* oldPiece = pieceDC.SelectObject(&piece);
    CBitmap* oldPrepared = m_dc.SelectObject(&m_prepared);
    pieceDC.StretchBlt(-x0, -y0, m_scaledWidth, m_scaledHeight, &m_dc, 0, 0, m_width, m_height,
                       SRCCOPY);
    m_dc.SelectObject(&m_scaled);
    m_dc.BitBlt(x0, y0, x1 - x0, y1 - y0, &pieceDC, 0, 0, SRCCOPY);
    m_dc.SelectObject(oldPrepared);
    pieceDC.SelectObject(oldPiece);
}

// The smooth copy made anew, every pixel of it, straight into its bitmap.
void CSurfaceBitmap::StretchWhole()
{
    CDC scaledDC;
    scaledDC.CreateCompatibleDC(&m_dc);
    scaledDC.SetStretchBltMode(HALFTONE);
    CBitmap* oldScaled = scaledDC.SelectObject(&m_scaled);
    CBitmap* oldPrepared = m_dc.SelectObject(&m_prepared);
    scaledDC.StretchBlt(0, 0, m_scaledWidth, m_scaledHeight, &m_dc, 0, 0, m_width, m_height,
                        SRCCOPY);
    m_dc.SelectObject(oldPrepared);
    scaledDC.SelectObject(oldScaled);
}

void CSurfaceBitmap::FloodFillAt(POINT point, COLORREF colour)
{
    if (!m_prepared.m_hObject)
        return;
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBitmap* oldBitmap = m_dc.SelectObject(&m_prepared);
    m_dc.SelectObject(&brush);
    // Border mode: everything connected to the point that is not pure white takes the colour.
    RECT painted{};
    m_dc.FloodFill(point.x, point.y, RGB(255, 255, 255), &painted);
    m_dc.SelectStockObject(NULL_BRUSH);
    m_dc.SelectObject(oldBitmap);
    brush.DeleteObject();
    UpdateScaled(painted);
}
