// The tune activities: play a tune file with its timing, learn one note by note in silence,
// record the notes played with the time between them, and replay whatever the tune holds.
#include <algorithm>
#include <cstdint>

#include "catalog/TuneFolders.h"
#include "platform/core/Runtime.h"
#include "platform/framework/InputWait.h"
#include "res/Resource.h"
#include "tunes/TuneFile.h"
#include "view/KelumiView.h"

namespace {

// After a right note in a learn the child hears it for this long before the next one shows.
constexpr int kLearnPauseMs = 500;

// How late an event may begin and still keep the tune's count; later than that, the program was
// held (a dialog, a busy machine) and the tune goes on from now.
constexpr int kLatestOnTimeMs = 50;

}  // namespace

// Play and Learn start alike: the sea scene, the activity's spoken prompt and the chosen tune,
// from its first event.
void CKelumiView::BeginTuneActivity(ActivityMode mode, int tuneIndex, const std::string& promptFile)
{
    m_mode = mode;
    m_phase = PhaseAdvance;
    m_tunePlaying.Rewind();
    m_tunePlaying.tuneIndex = tuneIndex;
    SetScene(IDB_SEASCAPE);
    PlayPrompt(promptFile);
    LoadTune(TunePath(m_tunePlaying.tuneIndex));
}

void CKelumiView::OnTunesPlay(UINT id)
{
    BeginTuneActivity(PlayTune, static_cast<int>(id - ID_TUNE_PLAY_FIRST), "PlayTunes.wav");
    // The child sees the tune's item checked before the first event's pause holds the program.
    RefreshCommandUI();
    StepActivity();
}

void CKelumiView::OnUpdateTunesPlay(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_mode == PlayTune &&
                     m_tunePlaying.tuneIndex ==
                         static_cast<int>(pCmdUI->m_nID - ID_TUNE_PLAY_FIRST));
}

void CKelumiView::OnTunesLearn(UINT id)
{
    BeginTuneActivity(LearnTune, static_cast<int>(id - ID_TUNE_LEARN_FIRST), "LearnTunes.wav");
    StepActivity();
}

void CKelumiView::OnUpdateTunesLearn(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_mode == LearnTune &&
                     m_tunePlaying.tuneIndex ==
                         static_cast<int>(pCmdUI->m_nID - ID_TUNE_LEARN_FIRST));
}

void CKelumiView::OnRecord()
{
    if (m_mode == RecordTune) {
        // The recording stays in the tune, ready for Play and Save.
        m_mode = PlayNotes;
    } else {
        m_tunePlaying.tune.RemoveAll();
        m_tunePlaying.holdsFills = false;
        m_mode = RecordTune;
    }
    RepaintNow();
}

void CKelumiView::OnUpdateRecord(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_mode == RecordTune); }

void CKelumiView::PlayEventWithTiming()
{
    TunePause& pause = m_tunePlaying.pause;
    if (!pause.pending) {
        const TuneEvent event = m_tunePlaying.tune[m_tunePlaying.eventIndex];
        // An event begins where the pause before it ended, so that the oversleep of each pause
        // does not add up over the tune; one that comes late after all starts the count anew.
        const int now = ClockMs();
        const bool keepsCount = pause.onTime && now - pause.deadline <= kLatestOnTimeMs;
        const int start = keepsCount ? pause.deadline : now;
        if (IsNote(event.value))
            PresentNote(event.value, kWholeNote);
        // The presentation's own time counts towards the pause, so slow loading does not
        // stretch the tune; an event takes its delay or its presentation, whichever is longer.
        pause.deadline = start + std::clamp(event.delayMs, 0, kLongestPauseMs);
        pause.pending = true;
    }
    // Input during the pause ends this step: the loop handles it (Stop, a menu, a click), and
    // the next step waits only for the rest of the same pause, so the tune keeps its time.
    pause.onTime = false;
    if (!WaitUntilOrInput(pause.deadline))
        return;
    pause.pending = false;
    pause.onTime = true;
    ++m_tunePlaying.eventIndex;
}

void CKelumiView::PlayTuneStep()
{
    if (m_tunePlaying.AtEvent())
        PlayEventWithTiming();
    else
        m_phase = PhaseAwait;  // the tune has ended; notes played now are ignored
}

void CKelumiView::ReplayTuneStep()
{
    if (m_tunePlaying.AtEvent()) {
        PlayEventWithTiming();
        return;
    }
    m_mode = m_savedMode;
    m_phase = m_savedPhase;
}

void CKelumiView::LearnTuneStep()
{
    // Events that are no note cannot be played on the keyboard, so a learn passes over them.
    m_tunePlaying.PassOverNonNotes();
    if (!m_tunePlaying.AtEvent())
        return;  // the tune is learnt
    // The child sees which key to play but hears nothing.
    PresentNote(m_tunePlaying.tune[m_tunePlaying.eventIndex].value, kSilentNote);
    m_phase = PhaseAwait;
}

void CKelumiView::LearnTuneInput(NoteIndex note)
{
    // A replay that interrupted the learn can leave it awaiting with the whole tune behind it:
    // there is no awaited event then, and the note does nothing.
    if (m_phase != PhaseAwait || !m_tunePlaying.AtEvent())
        return;
    if (note != m_tunePlaying.tune[m_tunePlaying.eventIndex].value)
        return;  // a wrong note makes no sound
    PresentNote(note, kWholeNote);
    SleepMs(kLearnPauseMs);
    ++m_tunePlaying.eventIndex;
    // The praise comes with the last note the child can play, whatever follows it.
    m_tunePlaying.PassOverNonNotes();
    if (!m_tunePlaying.AtEvent())
        PlayPrompt("Wow.wav");
    m_phase = PhaseAdvance;
}

void CKelumiView::RecordTuneInput(NoteIndex note)
{
    PresentNote(note, kWholeNote);
    m_tunePlaying.tune.Add(TuneEvent{note, 0});
    const auto count = m_tunePlaying.tune.GetSize();
    // Every gap is measured: the time from the end of one note's presentation to the next's.
    if (count >= 2)
        m_tunePlaying.tune[count - 2].delayMs = ClockMs() - m_tunePlaying.lastNoteClock;
    m_tunePlaying.lastNoteClock = ClockMs();
}

void CKelumiView::LoadTune(const std::string& path)
{
    m_tunePlaying.holdsFills = false;
    if (path.empty()) {
        m_tunePlaying.tune.RemoveAll();  // no tune file under this item
        return;
    }
    LoadTuneFile(path, m_tunePlaying.tune);
}

std::string CKelumiView::TunePath(int tuneIndex) const
{
    if (tuneIndex < 0 || tuneIndex >= static_cast<int>(m_tuneNames.size()))
        return {};
    return TuneFileOf(CurrentTuneFolders(), m_tuneNames[static_cast<std::size_t>(tuneIndex)]);
}
