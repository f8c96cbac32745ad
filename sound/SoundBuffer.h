#pragma once
// CSoundBuffer is one loaded sound: a device buffer holding a whole WAV file's samples, at full
// volume with volume control, played once or looping.
//
// It is a plain 8-byte record. It has no destructor and copies as plain data without adding a
// reference: whoever holds the record last releases the buffer (Release on m_buffer, then
// m_buffer = nullptr). Loading into a record that holds a buffer releases that buffer first.
// A lost buffer is refilled from g_waveReader, the most recently loaded file, so Play belongs
// directly after the same record's Load.
#include <cstdint>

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
    // Copies g_waveReader's data into the buffer.
    HRESULT Fill();
    // Restores a lost buffer, then starts from the current position; E_FAIL on an empty record.
    HRESULT Play(bool looping);
    // Stops; the position stays. Nothing on an empty record.
    void Stop();
    // False for an empty record and for a lost buffer.
    bool IsPlaying();
    // Restores and refills a buffer the device has lost.
    HRESULT RestoreIfLost();

    IDirectSoundBuffer* m_buffer = nullptr;
    std::uint32_t m_size = 0;
};
