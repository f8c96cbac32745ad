// The screen: the frame composed off-screen and shown in one transfer (or stretched onto the
// printed page), the scene change with its two background commands, and the loading and filling
// of the line drawing.
#include "imaging/NoteTables.h"
#include "platform/framework/WaitCursor.h"
#include "res/Resource.h"
#include "view/KelumiView.h"
#include "view/ScreenLayout.h"

namespace {

bool ShowsDrawing(ActivityMode mode)
{
    return mode == PaintByMusic || mode == PaintByColor || mode == ShowPicture ||
           mode == ReplayPainting;
}

} // namespace

bool CKelumiView::SceneShowsDrawing() const
{
    // A replay of a tune plays over the scene of the activity it returns to: a picture shown
    // stays on screen while the tune's notes show on the keyboard and the staff.
    return ShowsDrawing(m_mode == ReplayTune ? m_savedMode : m_mode);
}

void CKelumiView::ComposeScene(int cw, int ch)
{
    using namespace screen_layout;
    m_backgroundImage.Draw(&m_backDC, 0, 0);
    const int keyboardHeight = m_keyboardImage.m_height;
    // Every other activity presents its notes with their shapes, so the frame keeps the shape
    // last presented (there is none after a scene change): a repaint, such as the one that
    // follows a menu closing over the view, must not take it away.
    if (!SceneShowsDrawing()) {
        const POINT at = ShapeOrigin(cw, ch, keyboardHeight, m_shapeImage.m_width,
                                     m_shapeImage.m_height);
        m_shapeImage.DrawMasked(&m_backDC, at.x, at.y);
    } else {
        // The fills stay in the drawing's own pixels, whatever the screen; the screen shows a
        // smooth copy at its size, made once per load and brought up to date by each fill.
        const RECT r = DrawingRect(cw, ch, keyboardHeight, m_drawingScale, m_pictureImage.m_width,
                                   m_pictureImage.m_height);
        m_pictureImage.DrawSmooth(&m_backDC, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    const POINT keyboard = KeyboardOrigin(cw, ch, m_keyboardImage.m_width, keyboardHeight);
    m_keyboardImage.DrawMasked(&m_backDC, keyboard.x, keyboard.y);
    const POINT staff = StaffOrigin(cw, ch, m_staffImage.m_width, m_staffImage.m_height);
    m_staffImage.DrawMasked(&m_backDC, staff.x, staff.y);
}

void CKelumiView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int cw = client.right - client.left;
    const int ch = client.bottom - client.top;
    // Without its surface the view has nothing to compose into and shows nothing new.
    if (!m_backBitmap.m_hObject || !m_backDC.m_hDC || cw <= 0 || ch <= 0)
        return;

    FitSceneToClient(cw, ch);
    CBitmap* previous = m_backDC.SelectObject(&m_backBitmap);
    ComposeScene(cw, ch);
    if (pDC->IsPrinting()) {
        const int horzRes = pDC->GetDeviceCaps(HORZRES);
        const int vertRes = pDC->GetDeviceCaps(VERTRES);
        const RECT page = screen_layout::PrintFrame(cw, ch, horzRes, vertRes);
        pDC->SetStretchBltMode(HALFTONE);
        pDC->StretchBlt(page.left, page.top, page.right - page.left, page.bottom - page.top,
                        &m_backDC, 0, 0, cw, ch, SRCCOPY);
    } else {
        pDC->BitBlt(0, 0, cw, ch, &m_backDC, 0, 0, SRCCOPY);
    }
    m_backDC.SelectObject(previous);
}

void CKelumiView::FitSceneToClient(int cw, int ch)
{
    // The first scene is stretched at the initial update, before the frame has its final layout;
    // a client that has changed size since gets the scene stretched to it once, at its first
    // repaint, so the scene never jumps when the next command stretches it again.
    const int scene = m_backgroundImage.m_resourceId;
    if (scene == 0 || (m_backgroundImage.m_width == cw && m_backgroundImage.m_height == ch))
        return;
    CDC* pDC = GetDC();
    m_backgroundImage.LoadStretched(pDC, scene, cw, ch);
    ReleaseDC(pDC);
}

BOOL CKelumiView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CKelumiView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CKelumiView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CKelumiView::RepaintNow()
{
    // The child sees every change at once: the repaint runs now, not at the next idle time.
    Invalidate(FALSE);
    UpdateWindow();
}

void CKelumiView::SetScene(int backgroundId)
{
    m_backgroundId = backgroundId;
    CWaitCursor wait;
    CRect client;
    GetClientRect(&client);
    const int previousScene = m_backgroundImage.m_resourceId;

    CDC* pDC = GetDC();
    // Stretched (slowly, with halftoning) only when the scene or the size changes, so that every
    // repaint is a plain copy.
    m_backgroundImage.LoadStretched(pDC, backgroundId, client.right - client.left,
                                    client.bottom - client.top);
    m_keyboardImage.LoadScaled(KeyboardBitmapIds[0], pDC);
    m_staffImage.LoadScaled(StaffBitmapIds[0], pDC);
    ReleaseDC(pDC);

    m_shapeImage.Clear();
    // Only the drawing's source goes: its prepared copy with the fills stays on screen, so a
    // painting in progress survives a change of scene.
    m_pictureImage.DeleteObject();
    if (backgroundId != previousScene) {
        m_ambientSound.Stop();
        StartAmbientSound();
    }
    RepaintNow();
}

void CKelumiView::OnBackgroundMoonscape()
{
    SetScene(IDB_MOONSCAPE);
}

void CKelumiView::OnUpdateBackgroundMoonscape(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_backgroundId == static_cast<int>(IDB_MOONSCAPE));
}

void CKelumiView::OnBackgroundSeascape()
{
    SetScene(IDB_SEASCAPE);
}

void CKelumiView::OnUpdateBackgroundSeascape(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_backgroundId == static_cast<int>(IDB_SEASCAPE));
}

void CKelumiView::LoadPicture(int picture, bool redraw, bool resetPainting)
{
    if (picture < 0 || picture >= kPictureCount)
        return;
    CDC* pDC = GetDC();
    // Keeps the drawing with its fills when it is already loaded; shown for the screen of now.
    m_pictureImage.LoadNative(pDC, PictureBitmapIds[picture]);
    m_drawingScale = CurrentArtworkScale();
    ReleaseDC(pDC);
    if (resetPainting) {
        m_painting = BuiltInPaintings[picture];
        m_eventIndex = 0;
    }
    if (redraw)
        RepaintNow();
}

void CKelumiView::PaintNextRegion(NoteIndex note)
{
    if (m_eventIndex >= m_painting.count)
        return;
    m_painting.notes[m_eventIndex] = note;
    ++m_eventIndex;
    FillRegion(m_eventIndex - 1);
}

void CKelumiView::FillRegion(int region)
{
    // A painting by colour records up to the capacity, beyond the drawing's own count.
    if (region < 0 || region >= kPaintingCapacity)
        return;
    const int note = m_painting.notes[region];
    if (!IsNote(note))
        return;
    m_pictureImage.FloodFillAt(m_painting.points[region], NoteColors[note]);
    RepaintNow();
}
