#include "imaging/SurfaceBitmap.h"

#include <algorithm>
#include <cstdint>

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

} // namespace

CSurfaceBitmap::~CSurfaceBitmap()
{
    m_dc.DeleteDC();
    DropScaled();
    m_prepared.DeleteObject();
    DeleteObject();
}

void CSurfaceBitmap::DropScaled()
{
    m_scaled.DeleteObject();
    m_scaledWidth = 0;
    m_scaledHeight = 0;
}

void CSurfaceBitmap::LoadStretched(CDC* pDC, int resourceId, int cx, int cy)
{
    if (resourceId == m_resourceId && cx == m_width && cy == m_height)
        return;
    DeleteObject();
    DropScaled();
    if (resourceId <= 0 || !LoadBitmap(static_cast<UINT>(resourceId)))
        return;
    BITMAP source;
    GetBitmap(&source);
    if (!m_dc.m_hDC)
        m_dc.CreateCompatibleDC(pDC);
    if (!m_prepared.m_hObject && !m_prepared.CreateCompatibleBitmap(pDC, cx, cy))
        return;
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(pDC);
    m_dc.SetStretchBltMode(HALFTONE);
    CBitmap* oldSource = sourceDC.SelectObject(this);
    CBitmap* oldPrepared = m_dc.SelectObject(&m_prepared);
    m_dc.StretchBlt(0, 0, cx, cy, &sourceDC, 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
    m_dc.SelectObject(oldPrepared);
    sourceDC.SelectObject(oldSource);
    sourceDC.DeleteDC();
    m_resourceId = resourceId;
    m_width = cx;
    m_height = cy;
}

void CSurfaceBitmap::LoadNative(CDC* pDC, int resourceId)
{
    if (resourceId == m_resourceId)
        return;
    DeleteObject();
    m_prepared.DeleteObject();
    DropScaled();
    // Until a picture is loaded again the surface is empty and remembers no id, so that asking
    // for the same id later loads it afresh.
    m_resourceId = 0;
    m_width = 0;
    m_height = 0;
    if (resourceId <= 0 || !LoadBitmap(static_cast<UINT>(resourceId)))
        return;
    BITMAP source;
    GetBitmap(&source);
    CDC sourceDC;
    sourceDC.CreateCompatibleDC(pDC);
    if (!m_dc.m_hDC)
        m_dc.CreateCompatibleDC(pDC);
    if (!m_prepared.CreateCompatibleBitmap(pDC, source.bmWidth, source.bmHeight))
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

void CSurfaceBitmap::Draw(CDC* pDC, int x, int y)
{
    if (!m_prepared.m_hObject || !pDC)
        return;
    CBitmap* old = m_dc.SelectObject(&m_prepared);
    pDC->BitBlt(x, y, m_width, m_height, &m_dc, 0, 0, SRCCOPY);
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
    if (cx == m_width && cy == m_height) {
        Draw(pDC, x, y);
        return;
    }
    if (!m_prepared.m_hObject || !pDC || cx <= 0 || cy <= 0)
        return;
    if ((cx != m_scaledWidth || cy != m_scaledHeight) && !MakeScaled(pDC, cx, cy))
        return;
    CDC scaledDC;
    scaledDC.CreateCompatibleDC(pDC);
    CBitmap* old = scaledDC.SelectObject(&m_scaled);
    pDC->BitBlt(x, y, cx, cy, &scaledDC, 0, 0, SRCCOPY);
    scaledDC.SelectObject(old);
}

bool CSurfaceBitmap::MakeScaled(CDC* pDC, int cx, int cy)
{
    DropScaled();
    if (!m_scaled.CreateCompatibleBitmap(pDC, cx, cy))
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
    pieceDC.StretchBlt(-x0, -y0, m_scaledWidth, m_scaledHeight, &m_dc, 0, 0, m_width, m_height, SRCCOPY);
    m_dc.SelectObject(&m_scaled);
    m_dc.BitBlt(x0, y0, x1 - x0, y1 - y0, &pieceDC, 0, 0, SRCCOPY);
    m_dc.SelectObject(oldPrepared);
    pieceDC.SelectObject(oldPiece);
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
