#include "sound/ActiveSounds.h"

void FadeActiveSounds(CArray<CSoundBuffer>& sounds)
{
    auto count = sounds.GetSize();
    decltype(count) i = 0;
    while (i < count) {
        CSoundBuffer& sound = sounds[i];
        if (!sound.IsPlaying()) {
            sound.Release();
            sounds.RemoveAt(i);
            --count;
            continue;
        }
        if (count > 1) {
            LONG volume = DSBVOLUME_MAX;
            sound.m_buffer->GetVolume(&volume);
            LONG newerSounds = static_cast<LONG>(count - 1 - i);
            LONG lowered = volume - kFadePerNewerSound * newerSounds;
            // The device refuses anything under its minimum, which would leave the sound stuck
            // just above silence; it stops at silence instead.
            sound.m_buffer->SetVolume(lowered < DSBVOLUME_MIN ? DSBVOLUME_MIN : lowered);
        }
        ++i;
    }
}
