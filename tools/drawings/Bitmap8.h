#pragma once
// Writes an 8-bit uncompressed Windows bitmap: 40-byte info header, the colour table as given,
// rows bottom first, each padded to a multiple of 4 bytes.
#include <QRgb>
#include <cstdint>
#include <string>
#include <vector>

bool WriteBitmap8(const std::string& path, int width, int height,
                  const std::vector<uint8_t>& indices, const std::vector<QRgb>& colourTable);
