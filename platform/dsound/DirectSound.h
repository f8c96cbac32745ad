#pragma once
// The program's sound device: one output device that mixes any number of sound buffers, each
// holding a whole sound in memory, played once or looping, at its own volume.
//
// Objects are reference counted: whoever holds a pointer calls Release when done. Releasing the
// device ends every buffer still alive (they stay valid objects to release, but play nothing).
// Results are HRESULT values: negative means failure.
//
// The output may go away and come back while the program runs (the desktop's sound server stops
// or restarts). Every buffer then reports DSBSTATUS_BUFFERLOST; Restore answers DSERR_NODRIVER at
// once while there is no output, and S_OK once a new one could be opened, after which the buffer
// is written again like any restored buffer. Nothing ever waits for the output.
#include "platform/core/Types.h"
#include "platform/dsound/WaveFormat.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using LPCGUID = const GUID*;

// Failure results of the device.
constexpr HRESULT DS_OK = S_OK;
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DSERR_GENERIC = E_FAIL;
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);
constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x887800AAu);

// Cooperative levels.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities asked for at creation.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;

// Play flags, status bits, lock flags.
constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

// Volumes in hundredths of a decibel of attenuation.
constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;

// The least time between two attempts to open an output in place of one that went away: a failed
// attempt costs well under a millisecond, and a returning server is heard within this time.
constexpr int kOutputReopenIntervalMs = 300;

// Sizes a secondary buffer may have, and the sample rates it may play at.
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;

// The description a buffer is created from. The device accepts it by its dwSize, which must be
// the size of this structure.
struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
};

class IDirectSoundBuffer {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
    // DSBSTATUS_* bits.
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD* sizeWritten) = 0;
    // Primary buffer only: the format the device mixes in.
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
    // Offsets in bytes from the start of the buffer.
    virtual HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) = 0;
    virtual HRESULT SetCurrentPosition(DWORD newPosition) = 0;
    // The buffer's memory, in at most two parts when the region wraps round the end.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                         DWORD* bytes2, DWORD flags) = 0;
    virtual HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) = 0;
    // Starts from the current position; reserved and priority must be 0.
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    // Stops and keeps the position.
    virtual HRESULT Stop() = 0;
    // Gives a lost buffer its memory back (the contents must be written again).
    virtual HRESULT Restore() = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    // DSBVOLUME_MIN to DSBVOLUME_MAX; a value outside is refused and the volume stays.
    virtual HRESULT SetVolume(LONG volume) = 0;

protected:
    virtual ~IDirectSoundBuffer() = default;
};

class IDirectSound {
public:
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    // outer must be null.
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                                      void* outer) = 0;
    // A new buffer on the samples of a secondary buffer of this device: the same memory, so
    // nothing is copied and a write through either is heard in both, with a source, volume,
    // position and playing state of its own; it starts stopped at the start, at the original's
    // volume. The samples live as long as any buffer that plays them, so either may be released
    // first. DSERR_BUFFERLOST while the original is lost (restore and write it first),
    // DSERR_INVALIDCALL for the primary buffer.
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                         IDirectSoundBuffer** duplicate) = 0;

protected:
    virtual ~IDirectSound() = default;
};

// Opens the default output device (device null) and makes the device object; outer must be null.
HRESULT DirectSoundCreate(LPCGUID device, IDirectSound** directSound, void* outer);
