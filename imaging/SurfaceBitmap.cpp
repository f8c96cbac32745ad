#include "imaging/SurfaceBitmap.h"

CSurfaceBitmap::~CSurfaceBitmap()
{
    m_dc.DeleteDC();
    m_prepared.DeleteObject();
    DeleteObject();
}

void CSurfaceBitmap::LoadStretched(CDC* pDC, int resourceId, int cx, int cy)
{
    if (resourceId == m_resourceId && cx == m_width && cy == m_height)
        return;
    DeleteObject();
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

void CSurfaceBitmap::FloodFillAt(POINT point, COLORREF colour)
{
    if (!m_prepared.m_hObject)
        return;
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBitmap* oldBitmap = m_dc.SelectObject(&m_prepared);
    m_dc.SelectObject(&brush);
    // Border mode: everything connected to the point that is not pure white takes the colour.
    m_dc.FloodFill(point.x, point.y, RGB(255, 255, 255));
    m_dc.SelectStockObject(NULL_BRUSH);
    m_dc.SelectObject(oldBitmap);
    brush.DeleteObject();
}
