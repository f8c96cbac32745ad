#include "sound/KeptSounds.h"

#include <algorithm>

namespace {

// Load, leaving the record empty when it fails, so that no unfilled buffer is ever kept or played.
HRESULT LoadOrEmpty(CSoundBuffer& sound, const char* path)
{
    HRESULT result = sound.Load(path);
    if (result != S_OK) {
        sound.Release();
        sound.m_size = 0;
    }
    return result;
}

}  // namespace

CKeptSounds::~CKeptSounds() { Release(); }

HRESULT CKeptSounds::NewSound(int set, int index, const char* path, CSoundBuffer& sound)
{
    sound.Release();
    sound.m_size = 0;
    if (index < 0)
        return LoadOrEmpty(sound, path);
    if (set != m_set) {
        Release();
        m_set = set;
    }
    if (static_cast<std::size_t>(index) >= m_kept.size())
        m_kept.resize(static_cast<std::size_t>(index) + 1);
    CSoundBuffer& kept = m_kept[static_cast<std::size_t>(index)];
    HRESULT result = Ready(kept, path);
    if (result != S_OK)
        return result;
    return sound.DuplicateOf(kept);
}

HRESULT CKeptSounds::Ready(CSoundBuffer& kept, const char* path)
{
    if (kept.m_buffer != nullptr && SUCCEEDED(kept.RestoreIfLost()))
        return S_OK;
    // Never kept, or lost and not to be had back from its file: read as at a first request, so that
    // a file gone bad shows its boxes.
    return LoadOrEmpty(kept, path);
}

void CKeptSounds::Release()
{
    for (CSoundBuffer& kept : m_kept)
        kept.Release();
    m_kept.clear();
    m_set = -1;
}

int CKeptSounds::KeptCount() const
{
    return static_cast<int>(
        std::count_if(m_kept.begin(), m_kept.end(),
                      [](const CSoundBuffer& kept) { return kept.m_buffer != nullptr; }));
}
