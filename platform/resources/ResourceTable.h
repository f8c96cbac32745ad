#pragma once
// The program's compiled-in resources: BMP files by 16-bit id. The build embeds every file of
// res/bmp and res/icon and hands the tables to RegisterBitmapResources / RegisterIconResources at
// start-up; tests may register tables of their own.
#include <cstddef>
#include <cstdint>
#include <span>

struct ResourceBlob {
    std::uint16_t id;
    const unsigned char* data;  // the whole BMP file, starting with its 14-byte file header
    std::size_t size;
};

// Replaces the table of bitmap resources (the previous table is forgotten, not freed).
void RegisterBitmapResources(std::span<const ResourceBlob> table);
void RegisterIconResources(std::span<const ResourceBlob> table);

// The blob with the given id, or nullptr.
const ResourceBlob* FindBitmapBlob(std::uint16_t id);
const ResourceBlob* FindIconBlob(std::uint16_t id);
