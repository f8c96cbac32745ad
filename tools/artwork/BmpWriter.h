#pragma once
// Writes the program's bitmap format: uncompressed, 40-byte info header, rows bottom first, each
// padded to four bytes, and a colour table of exactly the picture's table size.
#include "Quantiser.h"

#include <QString>

namespace artwork {

// 8 bits per pixel.
void WriteBmp8(const QString& path, const IndexedImage& image);
// 4 bits per pixel; the table must have 16 entries and the indices be below 16.
void WriteBmp4(const QString& path, const IndexedImage& image);

}  // namespace artwork
