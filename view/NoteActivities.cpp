// Note presentation (sound, keyboard and staff, the large shape) and the two note activities:
// free play and note guessing. Also the voice command.
#include "catalog/NameTables.h"
#include "imaging/NoteTables.h"
#include "platform/core/Runtime.h"
#include "res/Resource.h"
#include "view/KelumiView.h"
#include "view/ScreenLayout.h"

namespace {

// Praise waits this long after the right note, and again after the praise.
constexpr int kPraisePauseMs = 500;

}  // namespace

void CKelumiView::PresentNote(NoteIndex note, NotePresentation show)
{
    // Tunes may hold values that are no note (a painting by colour writes fill numbers); such a
    // value has no sound and no pictures.
    if (!IsNote(note))
        return;
    if (show.sound)
        PlayNoteSound(note);

    CDC* pDC = GetDC();
    if (show.pictures) {
        // Shown by the next repaint; nothing is drawn here.
        m_keyboardImage.Show(KeyboardBitmapIds[note + 1], pDC);
        m_staffImage.Show(StaffBitmapIds[note + 1], pDC);
    }
    if (show.shape && SceneShowsDrawing()) {
        // A tune replayed over a picture: no shape covers the drawing, and the keyboard and
        // staff show the note now.
        show.shape = false;
        RepaintNow();
    }
    if (show.shape) {
        // The scene is repainted without a shape first, so that the new shape lands on a clean
        // frame with the new keyboard and staff already in it.
        m_shapeImage.Clear();
        RepaintNow();
        m_shapeImage.Show(ShapeBitmapIds[note], pDC);
        CRect client;
        GetClientRect(&client);
        const POINT at = screen_layout::ShapeOrigin(
            client.right - client.left, client.bottom - client.top, m_keyboardImage.m_height,
            m_shapeImage.m_width, m_shapeImage.m_height);
        // Straight onto the window, in one step: exactly what the masked draw shows.
        m_shapeImage.DrawFadeIn(pDC, at.x, at.y, 1);
    }
    ReleaseDC(pDC);
}

void CKelumiView::OnNotesPlay()
{
    m_mode = PlayNotes;
    SetScene(IDB_SEASCAPE);
    PlayPrompt("PlayNotes.wav");
}

void CKelumiView::OnUpdateNotesPlay(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_mode == PlayNotes); }

void CKelumiView::OnNotesGuess()
{
    m_mode = GuessNotes;
    m_phase = PhaseAdvance;
    SetScene(IDB_SEASCAPE);
    PlayPrompt("GuessNotes.wav");
    StepActivity();
}

void CKelumiView::OnUpdateNotesGuess(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_mode == GuessNotes); }

void CKelumiView::GuessNotesStep()
{
    m_guess.ChooseTarget(Random15());
    PresentNote(m_guess.target, kWholeNote);
    m_phase = PhaseAwait;
}

void CKelumiView::GuessNotesInput(NoteIndex note)
{
    // A wrong note, or any note before the next one is chosen, goes unanswered.
    if (m_phase != PhaseAwait || note != m_guess.target)
        return;
    PresentNote(note, kWholeNote);
    SleepMs(kPraisePauseMs);
    PlayPrompt("Wow.wav");
    SleepMs(kPraisePauseMs);
    m_phase = PhaseAdvance;
}

// Each command of the Voice menu names the sound folder at its place in VoiceNames.
static_assert(ID_VOICE_STRINGS - ID_VOICE_ENGLISH + 1 == kVoiceNameCount,
              "one sound folder per voice command");

void CKelumiView::OnVoice(UINT id)
{
    const int voice = static_cast<int>(id - ID_VOICE_ENGLISH);
    // Only the voice in use is kept in memory; another one lets the old voice's sounds go now.
    if (voice != m_voice)
        m_noteSounds.Release();
    m_voice = voice;
}

void CKelumiView::OnUpdateVoice(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(pCmdUI->m_nID == ID_VOICE_ENGLISH + static_cast<UINT>(m_voice));
}
