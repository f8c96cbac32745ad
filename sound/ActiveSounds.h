#pragma once
// The note sounds in flight, oldest first, as the view keeps them, and the work its timer does on
// them at every tick.
#include "platform/framework/Array.h"
#include "sound/SoundBuffer.h"

// How much quieter, in hundredths of a decibel, a sound becomes at each tick for every newer
// sound that plays over it.
constexpr LONG kFadePerNewerSound = 40;

// Releases and removes every sound that has finished or was lost with the device (the ones behind
// move down and are examined in the same pass), and lowers each sound still playing by
// kFadePerNewerSound for every newer one, down to silence and no further. The newest keeps its
// volume.
void FadeActiveSounds(CArray<CSoundBuffer>& sounds);
