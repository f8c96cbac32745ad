// The activity state machine: note buttons and function keys become notes, each note goes to the
// current activity, the activity advances one step per message taken for the view, and Play and
// Stop start and end replays.
#include "res/Resource.h"
#include "view/KelumiView.h"

namespace {

// A key that was already down: an automatic repeat, which plays nothing.
bool IsRepeat(UINT nFlags) { return (nFlags & KF_REPEAT) != 0; }

}  // namespace

void CKelumiView::OnNoteCommand(UINT id)
{
    m_selectedNote = static_cast<int>(id - ID_NOTE_C);
    // The child sees the button checked before the note's work (which may block) begins.
    RefreshCommandUI();
    NoteInput(m_selectedNote);
}

void CKelumiView::OnUpdateNoteCommand(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(pCmdUI->m_nID == ID_NOTE_C + static_cast<UINT>(m_selectedNote));
}

void CKelumiView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar >= VK_F1 && nChar <= VK_F12) {
        if (!IsRepeat(nFlags))
            OnNoteCommand(ID_NOTE_C + (nChar - VK_F1));
        return;
    }
    // Other keys mean nothing to the view: the menus' and accelerators' shortcuts have been
    // handled before a key reaches it.
    (void)nRepCnt;
}

void CKelumiView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // F10 would open the menu bar; here it is the note A like its neighbours.
    if (nChar == VK_F10) {
        if (!IsRepeat(nFlags))
            OnNoteCommand(ID_NOTE_A);
        return;
    }
    (void)nRepCnt;
}

void CKelumiView::NoteInput(NoteIndex note)
{
    switch (m_mode) {
    case PlayNotes: PresentNote(note, kWholeNote); break;
    case GuessNotes: GuessNotesInput(note); break;
    case LearnTune: LearnTuneInput(note); break;
    case RecordTune: RecordTuneInput(note); break;
    case PaintByMusic: PaintByMusicInput(note); break;
    default:
        // The tune plays by itself, the replays and the finished picture take no notes, and a
        // painting by colour only takes the note as its colour.
        break;
    }
}

void CKelumiView::StepActivity()
{
    // Runs for every message the view takes from the queue: with nothing pending it must cost no
    // more than the tests of ActivityNeedsSteps.
    if (!ActivityNeedsSteps())
        return;
    switch (m_mode) {
    case GuessNotes: GuessNotesStep(); break;
    case PlayTune: PlayTuneStep(); break;
    case LearnTune: LearnTuneStep(); break;
    case ReplayPainting: ReplayPaintingStep(); break;
    case ReplayTune: ReplayTuneStep(); break;
    default: break;
    }
}

// The cases StepActivity steps: the view's tick must keep coming while one holds.
bool CKelumiView::ActivityNeedsSteps() const
{
    switch (m_mode) {
    case GuessNotes:
    case PlayTune:
    case LearnTune: return m_phase == PhaseAdvance;
    case ReplayPainting:
    case ReplayTune: return m_phase == PhaseReplay;
    default: return false;
    }
}

void CKelumiView::RefreshCommandUI()
{
    CWnd* frame = AfxGetMainWnd();
    if (!frame)
        return;
    // Toolbar and status bar take their checks and states now, not at the next idle time.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    frame->UpdateWindow();
}

void CKelumiView::OnPlay()
{
    m_tunePlaying.afterReplay = true;
    if (m_phase == PhaseReplay) {
        RestartReplay();
        return;
    }
    if (m_tunePlaying.holdsFills && m_mode != PaintByColor)
        return;  // the fills of a painting by colour are no tune to play
    if (m_mode == PaintByMusic || m_mode == PaintByColor) {
        ShowDrawingUnpainted();
        m_savedMode = m_mode;
        m_mode = ReplayPainting;
    } else {
        // A replay of a recording ends the recording.
        m_savedMode = (m_mode == RecordTune) ? PlayNotes : m_mode;
        m_mode = ReplayTune;
    }
    m_tunePlaying.replayEnd = m_tunePlaying.eventIndex;
    m_tunePlaying.Rewind();
    m_savedPhase = m_phase;
    m_phase = PhaseReplay;
    RefreshCommandUI();
    StepActivity();
}

// Play during a replay starts the same replay again. What it returns to stays the activity the
// first Play was pressed in, so the view is never caught replaying a replay.
void CKelumiView::RestartReplay()
{
    if (m_mode == ReplayPainting)
        ShowDrawingUnpainted();
    m_tunePlaying.Rewind();
    RefreshCommandUI();
    StepActivity();
}

void CKelumiView::OnUpdatePlay(CCmdUI* pCmdUI)
{
    const bool painting = m_mode == PaintByMusic || m_mode == PaintByColor;
    pCmdUI->Enable(painting || m_phase == PhaseReplay || m_tunePlaying.IsPlayable());
}

void CKelumiView::OnStop()
{
    m_mode = m_savedMode;
    m_phase = m_savedPhase;
    m_tunePlaying.EndPause();
}

void CKelumiView::OnUpdateStop(CCmdUI* pCmdUI)
{
    const bool tunePlaying = m_mode == PlayTune && m_phase == PhaseAdvance;
    pCmdUI->Enable(m_phase == PhaseReplay || tunePlaying);
}

void CKelumiView::OnOptions()
{
    // The Options item only opens its sub-menu; having a handler keeps it enabled.
}
