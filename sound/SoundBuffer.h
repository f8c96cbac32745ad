#pragma once
// CSoundBuffer is one loaded sound: a device buffer holding a whole WAV file's samples, at full
// volume with volume control, played once or looping.
//
// It is a plain record of a buffer pointer and a size. It has no destructor and copies as plain
// data without adding a reference: whoever holds the record last calls Release. Loading into a
// record that holds a buffer releases that buffer first.
//
// A duplicate is a record of its own on the samples of another (see DuplicateOf); either may be
// released first.
//
// A buffer the device has lost (its output went away, or another program took it) is restored and
// refilled from its own file when it is played, whatever was loaded since; the file each buffer
// came from is kept beside it in sound/BufferFiles.h until it is released.
#include <cstdint>
#include <type_traits>

#include "platform/core/Types.h"
#include "platform/dsound/DirectSound.h"

class CSoundBuffer {
public:
    // 0 when loaded; 1 when the buffer could not be made (the user has been told); the negative
    // result of Fill when the data could not be copied in (nothing shown; the record then holds
    // an unfilled buffer for the caller to release).
    HRESULT Load(const char* path);
    // Opens the file in a new g_waveReader and makes a buffer of its data's size and format.
    HRESULT Create(const char* path);
    // Copies the data of the buffer's own file in: from g_waveReader straight after Create, from
    // a reader of its own afterwards (g_waveReader stays the last load's).
    HRESULT Fill();
    // Makes the record (released first) a new sound on the original's samples, copying nothing:
    // stopped at the start, at the original's volume, refilled from the original's file should
    // the device lose it. Negative, with the record empty, when the device refuses (the original
    // lost, no voice free); nothing is shown.
    HRESULT DuplicateOf(const CSoundBuffer& original);
    // Restores a lost buffer, then starts from the current position; E_FAIL on an empty record.
    HRESULT Play(bool looping);
    // Stops; the position stays. Nothing on an empty record.
    void Stop();
    // False for an empty record and for a lost buffer.
    bool IsPlaying();
    // Whether the device has lost the buffer; false for an empty record.
    bool IsLost();
    // Restores and refills a buffer the device has lost.
    HRESULT RestoreIfLost();
    // Releases the buffer, forgets its file and empties the pointer; nothing on an empty record.
    void Release();

    IDirectSoundBuffer* m_buffer = nullptr;
    std::uint32_t m_size = 0;
};

static_assert(std::is_trivially_copyable_v<CSoundBuffer>);
