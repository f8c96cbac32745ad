#pragma once
// CKeptSounds keeps sounds once loaded, so that playing one again reads no file and copies no
// samples: each sound's file is loaded the first time it is asked for, and every request then
// gets a duplicate of the kept sound (the same samples, with a volume, position and release of
// its own; see IDirectSound::DuplicateSoundBuffer). The view keeps the notes of the voice in use
// so, and the loops of its scenes.
//
// Sounds are kept in sets, one set at a time (a voice's notes, say), each sound at its index in
// the set. It owns the kept sounds and releases them when it is destroyed, when asked, and when a
// sound of another set is asked for. The sounds it hands out are the caller's, as loaded ones are;
// each holds its share of the samples, so it plays on to its end whatever is released here.
//
// Nothing is kept of a file that did not load, so its boxes come again at the next request, as
// they do for a file loaded afresh. A kept sound the device has lost is restored and refilled
// from its own file before it is duplicated; if that fails it is loaded afresh.
#include <vector>

#include "platform/core/Types.h"
#include "sound/SoundBuffer.h"

class CKeptSounds {
public:
    CKeptSounds() = default;
    ~CKeptSounds();
    CKeptSounds(const CKeptSounds&) = delete;
    CKeptSounds& operator=(const CKeptSounds&) = delete;

    // Makes sound (released first) a new, stopped sound of the set's sound at index, at full
    // volume, loading it from path when it is not kept. The results of CSoundBuffer::Load: 0; 1
    // when the file could not be loaded (the user has been told); negative when the device could
    // not take it (nothing shown). The record is empty on every failure. An index below 0 names no
    // place among the kept sounds: its file is loaded afresh and nothing is kept.
    HRESULT NewSound(int set, int index, const char* path, CSoundBuffer& sound);
    // Releases every kept sound.
    void Release();

    // The set whose sounds are kept, -1 before the first request and after Release.
    int Set() const { return m_set; }
    // How many sounds are kept.
    int KeptCount() const;

private:
    // The kept sound, playable, loaded from path when need be; 0 or Load's failure.
    HRESULT Ready(CSoundBuffer& kept, const char* path);

    int m_set = -1;
    std::vector<CSoundBuffer> m_kept;  // by index; empty records for sounds not asked for yet
};
