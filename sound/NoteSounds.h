#pragma once
// CNoteSounds keeps the sounds of the notes of the voice in use, so that a press of a note reads no
// file and copies no samples: each note's file is loaded the first time the note is played, and
// every press then gets a duplicate of the kept sound (the same samples, with a volume, position
// and release of its own; see IDirectSound::DuplicateSoundBuffer).
//
// It owns the kept sounds and releases them when it is destroyed, when asked, and when a note of
// another voice is asked for: only one voice is kept. The sounds it hands out are the caller's, as
// loaded ones are; each holds its share of the samples, so it plays on to its end whatever is
// released here.
//
// Nothing is kept of a file that did not load, so its boxes come again at the next press of its
// note, as they do for a file loaded afresh. A kept sound the device has lost is restored and
// refilled from its own file before it is duplicated; if that fails it is loaded afresh.
#include <vector>

#include "platform/core/Types.h"
#include "sound/SoundBuffer.h"

class CNoteSounds {
public:
    CNoteSounds() = default;
    ~CNoteSounds();
    CNoteSounds(const CNoteSounds&) = delete;
    CNoteSounds& operator=(const CNoteSounds&) = delete;

    // Makes sound (released first) a new, stopped sound of the voice's note at full volume, loading
    // the note's sound from path when it is not kept. The results of CSoundBuffer::Load: 0; 1 when
    // the file could not be loaded (the user has been told); negative when the device could not
    // take it (nothing shown). The record is empty on every failure. A note below 0 names no place
    // among the kept sounds: its file is loaded afresh and nothing is kept.
    HRESULT NewSound(int voice, int note, const char* path, CSoundBuffer& sound);
    // Releases every kept sound.
    void Release();

    // The voice whose sounds are kept, -1 before the first note and after Release.
    int Voice() const { return m_voice; }
    // How many notes have a sound kept.
    int KeptCount() const;

private:
    // The note's kept sound, playable, loaded from path when need be; 0 or Load's failure.
    HRESULT Ready(CSoundBuffer& kept, const char* path);

    int m_voice = -1;
    std::vector<CSoundBuffer> m_kept;  // by note; empty records for notes not played yet
};
