#pragma once
// CSurfaceBitmap: a bitmap resource held in a screen-compatible bitmap with a memory context of
// its own, to be copied or stretched onto another context and painted with flood fills. After a
// native load the base CBitmap holds the source bitmap as loaded (an 8-bit picture as the 8-bit
// section it is stored as); m_prepared holds the picture in colour for drawing and filling, and
// keeps working after the source is deleted.
//
// A scene is stretched (slowly, with halftoning) to the size it is shown at, and a program that
// changes between its scenes would stretch the same ones again and again: so the stretched frame
// of every scene loaded at the current size is kept, and coming back to one is no work. A load at
// another size forgets them, so there are never more kept frames than scenes, each of four bytes
// a pixel; the source of a stretch goes as soon as it is stretched.
//
// A picture shown at another size than its own is shown smooth: m_scaled holds it area-averaged
// (HALFTONE) at that size, made at the first draw at the size after each load, and each fill
// brings only the part of it that shows the painted pixels up to date. Fills and their points
// stay in the picture's own pixels; a repaint is one block transfer.
//
// Owns the source, m_prepared, the kept frames, m_scaled and m_dc. m_prepared is selected into
// m_dc only for the length of each operation. The smooth copy's bitmap stays for the next copy of
// the same size, so that a drawing loaded again is not cleared first.
#include <vector>

#include "platform/gdi/Gdi.h"

class CSurfaceBitmap : public CBitmap {
public:
    CSurfaceBitmap() = default;
    ~CSurfaceBitmap() override;

    // Stretches resource resourceId with halftoning to cx x cy; does nothing when the id and
    // size equal those of the previous load, and takes the kept frame when one was stretched at
    // this size before. m_prepared has the size of the first stretched load: a later, different
    // size is clipped to it.
    void LoadStretched(CDC* pDC, int resourceId, int cx, int cy);
    // Copies resource resourceId at its own size into a new m_prepared; does nothing when the id
    // equals m_resourceId, so fills survive until a caller sets m_resourceId to 0.
    void LoadNative(CDC* pDC, int resourceId);
    void Draw(CDC* pDC, int x, int y);
    // The pixels of Draw(pDC, x, y) that lie inside clip, and no others.
    void DrawWithin(CDC* pDC, int x, int y, const RECT& clip);
    // Stretches the whole picture onto (x, y, cx, cy) in the stretch mode pDC already has.
    void DrawStretched(CDC* pDC, int x, int y, int cx, int cy);
    // Shows the picture at (x, y, cx, cy): at its own size a plain copy, at any other size the
    // smooth copy of that size (made now if there is none).
    void DrawSmooth(CDC* pDC, int x, int y, int cx, int cy);
    // The pixels of DrawSmooth(pDC, x, y, cx, cy) that lie inside clip, and no others.
    void DrawSmoothWithin(CDC* pDC, int x, int y, int cx, int cy, const RECT& clip);
    // Paints the region around point (pixels of m_prepared, 0,0 top left) up to pure white.
    void FloodFillAt(POINT point, COLORREF colour);

    int m_resourceId = 0;  // the resource last loaded; 0 when none
    int m_width = 0;
    int m_height = 0;

protected:
    // A scene's frame stretched at the current size and not shown now.
    struct KeptFrame {
        int resourceId = 0;
        HBITMAP frame = nullptr;  // owned
    };

    void DropScaled();
    void ForgetFrames();
    bool TakeKeptFrame(int resourceId);
    void KeepPreparedFrame();
    bool StretchSource(CDC* pDC, int cx, int cy);
    bool LoadSection(CDC* pDC, int resourceId);
    void DrawPart(CDC* pDC, CBitmap& bitmap, int x, int y, int width, int height, const RECT& clip);
    bool MakeScaled(CDC* pDC, int cx, int cy);
    // Stretches again the part of m_scaled that shows the picture's pixels in painted.
    void UpdateScaled(const RECT& painted);
    void StretchWhole();

    CBitmap m_prepared;
    std::vector<KeptFrame> m_keptFrames;
    CDC m_dc;
    CBitmap m_scaled;
    int m_scaledWidth = 0;  // 0 while there is no smooth copy
    int m_scaledHeight = 0;
};
