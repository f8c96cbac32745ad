#pragma once
// CSurfaceBitmap: a bitmap resource held in a screen-compatible bitmap with a memory context of
// its own, to be copied or stretched onto another context and painted with flood fills. The base
// CBitmap holds the source bitmap as loaded; m_prepared holds the picture for drawing and
// filling, and keeps working after the source is deleted.
//
// A picture shown at another size than its own is shown smooth: m_scaled holds it area-averaged
// (HALFTONE) at that size, made at the first draw at the size after each load, and each fill
// brings only the part of it that shows the painted pixels up to date. Fills and their points
// stay in the picture's own pixels; a repaint is one block transfer.
//
// Owns the source, m_prepared, m_scaled and m_dc. m_prepared is selected into m_dc only for the
// length of each operation.
#include "platform/gdi/Gdi.h"

class CSurfaceBitmap : public CBitmap {
public:
    CSurfaceBitmap() = default;
    ~CSurfaceBitmap() override;

    // Stretches resource resourceId with halftoning to cx x cy; does nothing when the id and
    // size equal those of the previous load. m_prepared is made once: a later, different size is
    // clipped to the first one.
    void LoadStretched(CDC* pDC, int resourceId, int cx, int cy);
    // Copies resource resourceId at its own size into a new m_prepared; does nothing when the id
    // equals m_resourceId, so fills survive until a caller sets m_resourceId to 0.
    void LoadNative(CDC* pDC, int resourceId);
    void Draw(CDC* pDC, int x, int y);
    // Stretches the whole picture onto (x, y, cx, cy) in the stretch mode pDC already has.
    void DrawStretched(CDC* pDC, int x, int y, int cx, int cy);
    // Shows the picture at (x, y, cx, cy): at its own size a plain copy, at any other size the
    // smooth copy of that size (made now if there is none).
    void DrawSmooth(CDC* pDC, int x, int y, int cx, int cy);
    // Paints the region around point (pixels of m_prepared, 0,0 top left) up to pure white.
    void FloodFillAt(POINT point, COLORREF colour);

    int m_resourceId = 0;  // the resource last loaded; 0 when none
    int m_width = 0;
    int m_height = 0;

protected:
    void DropScaled();
    bool MakeScaled(CDC* pDC, int cx, int cy);
    // Stretches again the part of m_scaled that shows the picture's pixels in painted.
    void UpdateScaled(const RECT& painted);

    CBitmap m_prepared;
    CDC m_dc;
    CBitmap m_scaled;
    int m_scaledWidth = 0;  // 0 while there is no smooth copy
    int m_scaledHeight = 0;
};
