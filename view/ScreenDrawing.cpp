// The screen: the frame composed in place on the window's surface (or whole, off-screen, and
// stretched onto the printed page), the scene change with its two background commands, and the
// loading and filling of the line drawing.
#include <utility>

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

}  // namespace

bool CKelumiView::SceneShowsDrawing() const
{
    // A replay of a tune plays over the scene of the activity it returns to: a picture shown
    // stays on screen while the tune's notes show on the keyboard and the staff.
    return ShowsDrawing(m_mode == ReplayTune ? m_savedMode : m_mode);
}

namespace {

// The layers of the frame, bottom first: the scene, the shape or the drawing, the keyboard, the
// staff.
enum : std::size_t { kSceneLayer, kMiddleLayer, kKeyboardLayer, kStaffLayer };

RECT PlacedAt(POINT at, int width, int height) { return {at.x, at.y, at.x + width, at.y + height}; }

FrameLayer PictureLayer(const CPaletteImage& image, POINT at)
{
    if (image.m_resourceId == 0)
        return {};
    return {image.m_resourceId, PlacedAt(at, image.m_width, image.m_height), false, false};
}

}  // namespace

std::vector<FrameLayer> CKelumiView::FrameLayersNow(int cw, int ch) const
{
    using namespace screen_layout;
    const int keyboardHeight = m_keyboardImage.m_height;
    std::vector<FrameLayer> layers(kStaffLayer + 1);
    layers[kSceneLayer] = {m_backgroundImage.m_resourceId,
                           RECT{0, 0, m_backgroundImage.m_width, m_backgroundImage.m_height}, true,
                           false};
    // Every other activity presents its notes with their shapes, so the frame keeps the shape
    // last presented (there is none after a scene change): a repaint, such as the one that
    // follows a menu closing over the view, must not take it away.
    if (!SceneShowsDrawing()) {
        layers[kMiddleLayer] =
            PictureLayer(m_shapeImage, ShapeOrigin(cw, ch, keyboardHeight, m_shapeImage.m_width,
                                                   m_shapeImage.m_height));
    } else {
        // Fills paint the drawing where it lies, so its area is composed at every repaint.
        const RECT r = DrawingRect(cw, ch, keyboardHeight, m_drawing.scale, m_pictureImage.m_width,
                                   m_pictureImage.m_height);
        layers[kMiddleLayer] = {m_pictureImage.m_resourceId, r, m_pictureImage.m_resourceId != 0,
                                true};
    }
    layers[kKeyboardLayer] = PictureLayer(
        m_keyboardImage, KeyboardOrigin(cw, ch, m_keyboardImage.m_width, keyboardHeight));
    layers[kStaffLayer] = PictureLayer(
        m_staffImage, StaffOrigin(cw, ch, m_staffImage.m_width, m_staffImage.m_height));
    return layers;
}

void CKelumiView::DrawLayerWithin(CDC* target, std::size_t layer, const RECT& placed,
                                  const RECT& area)
{
    switch (layer) {
    case kSceneLayer: m_backgroundImage.DrawWithin(target, 0, 0, area); break;
    case kMiddleLayer:
        if (SceneShowsDrawing()) {
            // The fills stay in the drawing's own pixels, whatever the screen; the screen shows a
            // smooth copy at its size, made once per load and brought up to date by each fill.
            m_pictureImage.DrawSmoothWithin(target, placed.left, placed.top,
                                            placed.right - placed.left, placed.bottom - placed.top,
                                            area);
        } else {
            m_shapeImage.DrawMaskedWithin(target, placed.left, placed.top, area);
        }
        break;
    case kKeyboardLayer:
        m_keyboardImage.DrawMaskedWithin(target, placed.left, placed.top, area);
        break;
    case kStaffLayer: m_staffImage.DrawMaskedWithin(target, placed.left, placed.top, area); break;
    default: break;
    }
}

void CKelumiView::ComposeScene(CDC* target, FrameRecord& record, int cw, int ch)
{
    // The frame keeps what it showed: only the areas where a layer came, went or changed, or
    // where something else was drawn over it, are composed again, each from the lowest layer
    // that shows there.
    std::vector<FrameLayer> layers = FrameLayersNow(cw, ch);
    for (const RECT& area : record.ChangedAreas(layers, cw, ch))
        for (std::size_t i = FirstLayerShownIn(layers, area); i < layers.size(); ++i)
            DrawLayerWithin(target, i, layers[i].rect, area);
    record.Record(std::move(layers), cw, ch);
}

void CKelumiView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const int cw = client.right - client.left;
    const int ch = client.bottom - client.top;
    if (!m_backDC.m_hDC || cw <= 0 || ch <= 0)
        return;

    FitSceneToClient(cw, ch);
    if (pDC->IsPrinting()) {
        PrintFrame(pDC, cw, ch);
        return;
    }
    // The window's surface is the frame itself, composed in place. Whatever was drawn on the
    // window since the last repaint (a note's shape; all of a new surface) is no longer what the
    // record says it holds, so it is composed again from the layers like any change.
    m_frameRecord.MarkChanged(pDC->WrittenSinceMark());
    ComposeScene(pDC, m_frameRecord, cw, ch);
    pDC->MarkWritten();
}

void CKelumiView::PrintFrame(CDC* pDC, int cw, int ch)
{
    // The page is stretched from a frame of its own, composed whole and let go at once: the
    // window's frame and its record stay as they are.
    CBitmap frame;
    if (!frame.CreateCompatibleBitmap(&m_backDC, cw, ch))
        return;
    CBitmap* previous = m_backDC.SelectObject(&frame);
    FrameRecord composedAnew;
    ComposeScene(&m_backDC, composedAnew, cw, ch);
    const int horzRes = pDC->GetDeviceCaps(HORZRES);
    const int vertRes = pDC->GetDeviceCaps(VERTRES);
    const RECT page = screen_layout::PrintFrame(cw, ch, horzRes, vertRes);
    pDC->SetStretchBltMode(HALFTONE);
    pDC->StretchBlt(page.left, page.top, page.right - page.left, page.bottom - page.top, &m_backDC,
                    0, 0, cw, ch, SRCCOPY);
    m_backDC.SelectObject(previous);
}

void CKelumiView::UseFrameOfScene()
{
    const int scene = m_backgroundImage.m_resourceId;
    const int heldScene = m_frameRecord.BottomResourceId();
    if (scene == 0 || heldScene == 0 || heldScene == scene)
        return;
    CRect client;
    GetClientRect(&client);
    const int cw = client.right - client.left;
    const int ch = client.bottom - client.top;
    BITMAP kept{};
    if (m_otherSceneBitmap.m_hObject &&
        (!m_otherSceneBitmap.GetBitmap(&kept) || kept.bmWidth != cw || kept.bmHeight != ch)) {
        // Kept for a client of another size: nothing of it can be shown again.
        m_otherSceneBitmap.DeleteObject();
        m_otherSceneRecord = FrameRecord{};
    }
    // Made at the first change of scene; the scene coming is then composed whole.
    if (!m_otherSceneBitmap.m_hObject &&
        !m_otherSceneBitmap.CreateCompatibleBitmap(&m_backDC, cw, ch))
        return;
    // What was drawn on the window since its last repaint (a note's shape) goes away with its
    // frame, to be composed again from the layers when that frame comes back.
    CDC* window = GetDC();
    if (!window)
        return;
    const RECT drawnOnWindow = window->WrittenSinceMark();
    ReleaseDC(window);
    if (!TradeSurface(m_otherSceneBitmap))
        return;
    m_frameRecord.MarkChanged(drawnOnWindow);
    std::swap(m_frameRecord, m_otherSceneRecord);
    // The frame coming back is as it was left, and its record says what it holds.
    window = GetDC();
    if (window)
        window->MarkWritten();
    ReleaseDC(window);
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
    m_keyboardImage.Show(KeyboardBitmapIds[0], pDC);
    m_staffImage.Show(StaffBitmapIds[0], pDC);
    ReleaseDC(pDC);

    m_shapeImage.Clear();
    // Only the drawing's source goes: its prepared copy with the fills stays on screen, so a
    // painting in progress survives a change of scene.
    m_pictureImage.DeleteObject();
    // Before the repaint: the frame composed over this scene before, if any, comes back onto the
    // window, and the one going away is kept.
    UseFrameOfScene();
    if (backgroundId != previousScene) {
        m_ambientSound.Stop();
        StartAmbientSound();
    }
    RepaintNow();
}

void CKelumiView::OnBackgroundMoonscape() { SetScene(IDB_MOONSCAPE); }

void CKelumiView::OnUpdateBackgroundMoonscape(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_backgroundId == static_cast<int>(IDB_MOONSCAPE));
}

void CKelumiView::OnBackgroundSeascape() { SetScene(IDB_SEASCAPE); }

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
    m_drawing.scale = CurrentArtworkScale();
    ReleaseDC(pDC);
    if (resetPainting) {
        m_drawing.painting = BuiltInPaintings[picture];
        m_tunePlaying.eventIndex = 0;
    }
    if (redraw)
        RepaintNow();
}

void CKelumiView::PaintNextRegion(NoteIndex note)
{
    if (m_tunePlaying.eventIndex >= m_drawing.painting.count)
        return;
    m_drawing.painting.notes[m_tunePlaying.eventIndex] = note;
    ++m_tunePlaying.eventIndex;
    FillRegion(m_tunePlaying.eventIndex - 1);
}

void CKelumiView::FillRegion(int region)
{
    // A painting by colour records up to the capacity, beyond the drawing's own count.
    if (region < 0 || region >= kPaintingCapacity)
        return;
    const int note = m_drawing.painting.notes[region];
    if (!IsNote(note))
        return;
    m_pictureImage.FloodFillAt(m_drawing.painting.points[region], NoteColors[note]);
    RepaintNow();
}
