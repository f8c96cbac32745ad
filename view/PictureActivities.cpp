// The picture activities: a drawing shown finished, painted region by region by the notes played,
// painted where the child clicks in the selected note's colour, and replayed fill by fill.
#include "imaging/NoteTables.h"
#include "platform/core/Runtime.h"
#include "platform/framework/WaitCursor.h"
#include "res/Resource.h"
#include "view/KelumiView.h"
#include "view/ScreenLayout.h"

namespace {

// The gap recorded before the first note after a replay, whatever time the replay took.
constexpr int kGapAfterReplayMs = 1000;
// The time of one fill of a painting by colour when it is replayed.
constexpr int kColorFillMs = 750;

// The picture of a run-time menu item, or -1 for an item that names no picture.
int PictureOfCommand(UINT id, UINT firstId)
{
    const int picture = static_cast<int>(id - firstId);
    return picture >= 0 && picture < kPictureCount ? picture : -1;
}

}  // namespace

void CKelumiView::BeginPictureActivity(ActivityMode mode, int picture)
{
    m_mode = mode;
    m_phase = PhaseAdvance;
    m_drawing.picture = picture;
    // Forces the reload, so the drawing comes back unpainted even when it is already shown.
    m_pictureImage.m_resourceId = 0;
    LoadPicture(picture, false, true);
}

// A replay of a painting starts from the unpainted drawing, shown at once; the painting record is
// kept, for the replay to paint again.
void CKelumiView::ShowDrawingUnpainted()
{
    m_pictureImage.m_resourceId = 0;  // forces the reload
    LoadPicture(m_drawing.picture, true, false);
}

void CKelumiView::CheckPictureItem(CCmdUI* pCmdUI, ActivityMode mode, UINT firstId) const
{
    const UINT itemOfDrawing = firstId + static_cast<UINT>(m_drawing.picture);
    pCmdUI->SetCheck(m_mode == mode && pCmdUI->m_nID == itemOfDrawing);
}

// A painting records itself in the tune from its start: by music the notes played, by colour the
// numbers of the fills, which only a painting by colour replays.
void CKelumiView::BeginPainting(ActivityMode mode, int picture)
{
    m_tunePlaying.tune.RemoveAll();
    m_tunePlaying.holdsFills = mode == PaintByColor;
    BeginPictureActivity(mode, picture);
    SetScene(IDB_MOONSCAPE);
}

void CKelumiView::OnPictureShow(UINT id)
{
    const int picture = PictureOfCommand(id, ID_PICTURE_SHOW_FIRST);
    if (picture < 0)
        return;
    BeginPictureActivity(ShowPicture, picture);
    {
        // All regions at once, without a repaint per fill: the scene change shows the result.
        CWaitCursor wait;
        const PaintingRecord& painting = m_drawing.painting;
        for (int k = 0; k < painting.count; ++k)
            m_pictureImage.FloodFillAt(painting.points[k], NoteColors[painting.notes[k]]);
    }
    SetScene(IDB_MOONSCAPE);
}

void CKelumiView::OnUpdatePictureShow(CCmdUI* pCmdUI)
{
    CheckPictureItem(pCmdUI, ShowPicture, ID_PICTURE_SHOW_FIRST);
}

void CKelumiView::OnPaintByMusic(UINT id)
{
    const int picture = PictureOfCommand(id, ID_PAINT_MUSIC_FIRST);
    if (picture < 0)
        return;
    m_tunePlaying.afterReplay = false;
    BeginPainting(PaintByMusic, picture);
}

void CKelumiView::OnUpdatePaintByMusic(CCmdUI* pCmdUI)
{
    CheckPictureItem(pCmdUI, PaintByMusic, ID_PAINT_MUSIC_FIRST);
}

void CKelumiView::OnPaintByColor(UINT id)
{
    const int picture = PictureOfCommand(id, ID_PAINT_COLOR_FIRST);
    if (picture < 0)
        return;
    BeginPainting(PaintByColor, picture);
}

void CKelumiView::OnUpdatePaintByColor(CCmdUI* pCmdUI)
{
    CheckPictureItem(pCmdUI, PaintByColor, ID_PAINT_COLOR_FIRST);
}

void CKelumiView::PaintByMusicInput(NoteIndex note)
{
    PresentNote(note, kNoteWithoutShape);
    m_tunePlaying.tune.Add(TuneEvent{note, 0});
    const int count = static_cast<int>(m_tunePlaying.tune.GetSize());
    if (count >= 2) {
        int gap = 0;
        if (m_tunePlaying.afterReplay) {
            // Time spent watching a replay is no gap the child left.
            gap = kGapAfterReplayMs;
            m_tunePlaying.afterReplay = false;
        } else {
            gap = ClockMs() - m_tunePlaying.lastNoteClock;
        }
        m_tunePlaying.tune[count - 2].delayMs = gap;
    }
    m_tunePlaying.lastNoteClock = ClockMs();
    PaintNextRegion(note);
}

void CKelumiView::OnLButtonDown(UINT, CPoint point)
{
    if (m_mode != PaintByColor || m_tunePlaying.eventIndex >= kPaintingCapacity)
        return;
    CRect client;
    GetClientRect(&client);
    // The drawing lies where the frame draws it; the click goes back to the drawing's own pixels.
    const RECT drawing = screen_layout::DrawingRect(
        client.right - client.left, client.bottom - client.top, m_keyboardImage.m_height,
        m_drawing.scale, m_pictureImage.m_width, m_pictureImage.m_height);
    const int x = m_drawing.scale.ToArtwork(point.x - drawing.left);
    const int y = m_drawing.scale.ToArtwork(point.y - drawing.top);

    const int fill = m_tunePlaying.eventIndex;
    m_drawing.painting.points[fill] = POINT{x, y};
    m_drawing.painting.notes[fill] = m_selectedNote;
    PresentNote(m_selectedNote, kNoteWithoutShape);
    // The event holds the number of the fill, which the replay reads back.
    m_tunePlaying.tune.Add(TuneEvent{fill, kColorFillMs});
    ++m_tunePlaying.eventIndex;
    FillRegion(fill);
}

void CKelumiView::ReplayPaintingStep()
{
    // A painting holds at most its capacity of fills, whatever count the activity left behind
    // (Stop can return to a painting with the progress of a tune).
    if (m_tunePlaying.eventIndex >= m_tunePlaying.replayEnd ||
        m_tunePlaying.eventIndex >= kPaintingCapacity) {
        // Painting goes on after the last fill made.
        m_mode = m_savedMode;
        m_phase = m_savedPhase;
        return;
    }
    const int started = ClockMs();
    const int fill = m_tunePlaying.eventIndex;
    PresentNote(m_drawing.painting.notes[fill], kNoteWithoutShape);
    FillRegion(fill);
    // A fill whose event is gone (the tune was emptied meanwhile) takes a colour fill's time.
    const int delay = fill < static_cast<int>(m_tunePlaying.tune.GetSize())
                          ? m_tunePlaying.tune[fill].delayMs
                          : kColorFillMs;
    const int wait = delay - (ClockMs() - started);
    if (wait > 0)
        SleepMs(wait);
    ++m_tunePlaying.eventIndex;
}
