#pragma once
// Which WAV file each loaded sound buffer was made from, so that a buffer the device has lost is
// refilled from its own file, whatever was loaded after it. CSoundBuffer records the file when it
// makes a buffer and forgets it when it releases the buffer; the record itself stays a plain
// pointer and size.
#include <string>

class IDirectSoundBuffer;

void RememberBufferFile(const IDirectSoundBuffer* buffer, const char* path);
void ForgetBufferFile(const IDirectSoundBuffer* buffer);
// The file the buffer was made from; null when none is remembered.
const std::string* FileOfBuffer(const IDirectSoundBuffer* buffer);
// How many buffers have a file remembered (for tests).
std::size_t RememberedBufferFiles();
