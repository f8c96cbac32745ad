// The view's sounds: a fresh buffer for every note played, spoken prompts that hold the program
// until they end, the ambient loop of the scene, and the timer tick that fades older notes under
// newer ones and lets finished ones go.
#include "app/base/MediaPaths.h"
#include "platform/framework/App.h"
#include "res/Resource.h"
#include "sound/ActiveSounds.h"
#include "view/KelumiView.h"

namespace {

void ReleaseSound(CSoundBuffer& sound)
{
    if (sound.m_buffer) {
        sound.m_buffer->Release();
        sound.m_buffer = nullptr;
    }
}

}  // namespace

void CKelumiView::PlayNoteSound(NoteIndex note)
{
    const std::string path = NoteSoundPath(m_voice, note);
    CSoundBuffer sound;
    if (FAILED(sound.Load(path.c_str()))) {
        ReleaseSound(sound);
        return;
    }
    sound.Play(false);
    // A load that showed its boxes leaves an empty record; the next tick removes it.
    m_activeSounds.Add(sound);
}

void CKelumiView::PlayPrompt(const std::string& promptFile)
{
    const std::string path = PromptPath(promptFile);
    CSoundBuffer prompt;
    if (FAILED(prompt.Load(path.c_str()))) {
        ReleaseSound(prompt);
        AfxMessageBox(IDS_ERROR_LOADING_WAVE, MB_OK);
        return;
    }
    prompt.Play(false);
    // The whole program waits for the prompt to be heard to its end.
    while (prompt.IsPlaying()) {
    }
    ReleaseSound(prompt);
}

void CKelumiView::OnTimer(UINT_PTR)
{
    FadeActiveSounds(m_activeSounds);
}

void CKelumiView::StartAmbientSound()
{
    if (!m_ambientEnabled)
        return;
    // Found from the program's folder, like every other sound, wherever it was started from.
    const std::string path = AmbientSoundPath(m_backgroundImage.m_resourceId);
    if (SUCCEEDED(m_ambientSound.Load(path.c_str())))
        m_ambientSound.Play(true);
}

void CKelumiView::OnBackgroundSound()
{
    if (m_ambientSound.IsPlaying()) {
        m_ambientEnabled = false;
        m_ambientSound.Stop();
    } else {
        m_ambientEnabled = true;
        StartAmbientSound();
    }
}

void CKelumiView::OnUpdateBackgroundSound(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_ambientSound.IsPlaying());
}
