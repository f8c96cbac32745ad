#pragma once
// The sound device, opened ahead on a thread of its own while the windows are being made.
//
// Opening the device (the sound library, its mixer and its voices) takes about as long as making
// the frame's menus and view, and needs none of them: the application begins it first thing, and
// the main frame takes the outcome where it would otherwise open the device itself. At most one
// opening is ahead at a time, and nothing closes the device while it is being opened.
#include "platform/core/Types.h"

// Begins SoundStartup on a thread of its own. An opening still ahead that nobody took is waited
// for and closed first.
void BeginSoundStartup();

// SoundStartup's outcome for the frame: that of the opening begun ahead, once it has finished, or
// of one made now for the window when none was begun.
HRESULT FinishSoundStartup(HWND window);

// Waits for an opening still ahead; true when there was one, whose device (or what a failed
// opening left of it) is then the caller's to close with SoundShutdown.
bool AbandonSoundStartup();
