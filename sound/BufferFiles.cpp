/*
 * Keeps one process-wide map from buffer address to file path, filled when a buffer is made and
 * erased when it is released.
 */
#include "sound/BufferFiles.h"

#include <unordered_map>

namespace {

std::unordered_map<const IDirectSoundBuffer*, std::string>& Files()
{
    static std::unordered_map<const IDirectSoundBuffer*, std::string> files;
    return files;
}

}  // namespace

void RememberBufferFile(const IDirectSoundBuffer* buffer, const char* path)
{
    Files()[buffer] = path;
}

void ForgetBufferFile(const IDirectSoundBuffer* buffer) { Files().erase(buffer); }

const std::string* FileOfBuffer(const IDirectSoundBuffer* buffer)
{
    auto found = Files().find(buffer);
    // The pointer leads into the map's own entry, valid until that buffer is forgotten.
    return found == Files().end() ? nullptr : &found->second;
}

std::size_t RememberedBufferFiles() { return Files().size(); }
