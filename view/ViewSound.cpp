// The view's sounds: a sound of its own for every note played (a duplicate of the note's sound
// of the voice in use, kept once loaded), spoken prompts that hold the program until they end, the
// ambient loop of the scene, and the timer tick that fades older notes under newer ones, lets
// finished ones go and brings the loop back after the sound device lost it. The tick runs only
// while something needs it, so an idle program sleeps.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "catalog/MediaPaths.h"
#include "platform/framework/App.h"
#include "platform/framework/InputWait.h"
#include "res/Resource.h"
#include "sound/ActiveSounds.h"
#include "view/KelumiView.h"

namespace {

// A loop the device lost while it was wanted still counts as on: the timer plays it again as soon
// as the device is back.
bool IsAmbientOn(CSoundBuffer& ambient, bool wanted)
{
    return ambient.IsPlaying() || (wanted && ambient.IsLost());
}

// Both scenes' loops are kept together, each at its own place.
constexpr int kOneSetOfLoops = 0;
int SceneLoopIndex(int sceneId) { return sceneId == static_cast<int>(IDB_SEASCAPE) ? 1 : 0; }

constexpr UINT_PTR kTimerId = 2;
constexpr UINT kTimerPeriodMs = 20;
// With only the ambient loop in flight the tick just watches for a lost output, which the device
// reopens no more often than this anyway.
constexpr UINT kAmbientWatchPeriodMs = kOutputReopenIntervalMs;

constexpr auto kPromptPollInterval = std::chrono::milliseconds(2);
// A device may start a sound a little late; the wait allows for it.
constexpr int kPromptMarginMs = 500;
constexpr int kLongestPromptWaitMs = 10'000;

// How long the loaded sound plays, from its size and format; 0 when it cannot tell.
int PlayingTimeMs(CSoundBuffer& sound)
{
    WAVEFORMATEX format{};
    if (!sound.m_buffer || FAILED(sound.m_buffer->GetFormat(&format, sizeof format, nullptr)) ||
        format.nAvgBytesPerSec == 0)
        return 0;
    return static_cast<int>(std::uint64_t{sound.m_size} * 1000 / format.nAvgBytesPerSec);
}

}  // namespace

void CKelumiView::PlayNoteSound(NoteIndex note)
{
    const std::string path = NoteSoundPath(m_voice, note);
    CSoundBuffer sound;
    if (FAILED(m_noteSounds.NewSound(m_voice, note, path.c_str(), sound)))
        return;
    sound.Play(false);
    // A load that showed its boxes leaves an empty record; the next tick removes it.
    m_activeSounds.Add(sound);
    UpdateTicks();
}

void CKelumiView::PlayPrompt(const std::string& promptFile)
{
    const std::string path = PromptPath(promptFile);
    CSoundBuffer prompt;
    if (FAILED(prompt.Load(path.c_str()))) {
        // While the sound device is away no prompt can be heard, and no file is to blame.
        const bool deviceAway = prompt.IsLost();
        prompt.Release();
        if (!deviceAway)
            AfxMessageBox(IDS_ERROR_LOADING_WAVE, MB_OK);
        return;
    }
    prompt.Play(false);
    // The whole program waits for the prompt to be heard to its end: first the windows show
    // what a closed menu uncovered, then the thread sleeps in short steps. The prompt plays in
    // real time, so it is timed on the real clock, and a file of any length holds the program
    // no longer than PromptWaitLimitMs.
    RepaintWaitingWindows();
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(PromptWaitLimitMs(PlayingTimeMs(prompt)));
    while (prompt.IsPlaying() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(kPromptPollInterval);
    prompt.Release();
}

int PromptWaitLimitMs(int playingTimeMs)
{
    return std::min(std::max(playingTimeMs, 0) + kPromptMarginMs, kLongestPromptWaitMs);
}

void CKelumiView::OnTimer(UINT_PTR)
{
    FadeActiveSounds(m_activeSounds);
    // Nothing else would start the loop again after the device lost it. Play restores and refills
    // it once the output is back; while it is away Play fails at once, and the device tries to
    // reopen it no more often than every kOutputReopenIntervalMs.
    if (m_ambientEnabled && m_ambientSound.IsLost())
        m_ambientSound.Play(true);
    UpdateTicks();
}

// A note in flight needs the tick for its fade and its release, and an activity with steps to
// take for its messages: each tick is a message, and every message taken for the view runs the
// next step (a tune's pauses sleep inside it). The ambient loop alone needs only a slow watch for
// its return after a lost output. 0 when nothing needs the tick.
UINT CKelumiView::TickPeriodNeeded()
{
    if (m_activeSounds.GetSize() > 0 || ActivityNeedsSteps())
        return kTimerPeriodMs;
    return IsAmbientOn(m_ambientSound, m_ambientEnabled) ? kAmbientWatchPeriodMs : 0;
}

void CKelumiView::UpdateTicks()
{
    const UINT period = TickPeriodNeeded();
    if (period == m_tickPeriodMs)
        return;
    // Setting the timer again would restart its period: a running tick is left to run, so notes
    // played faster than it still fade at its pace.
    if (period != 0)
        SetTimer(kTimerId, period, nullptr);
    else
        KillTimer(kTimerId);
    m_tickPeriodMs = period;
}

// The idle pass follows every message the program handled: whatever a command or a key started
// (an activity's next step, a replay) gets its ticks here.
LRESULT CKelumiView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateTicks();
    return 0;
}

void CKelumiView::StartAmbientSound()
{
    if (!m_ambientEnabled)
        return;
    // Found from the program's folder, like every other sound, wherever it was started from.
    const int scene = m_backgroundImage.m_resourceId;
    const std::string path = AmbientSoundPath(scene);
    if (SUCCEEDED(m_sceneLoops.NewSound(kOneSetOfLoops, SceneLoopIndex(scene), path.c_str(),
                                        m_ambientSound)))
        m_ambientSound.Play(true);
    UpdateTicks();
}

void CKelumiView::OnBackgroundSound()
{
    if (IsAmbientOn(m_ambientSound, m_ambientEnabled)) {
        m_ambientEnabled = false;
        m_ambientSound.Stop();
    } else {
        m_ambientEnabled = true;
        StartAmbientSound();
    }
}

void CKelumiView::OnUpdateBackgroundSound(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsAmbientOn(m_ambientSound, m_ambientEnabled));
}
