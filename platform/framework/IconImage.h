#pragma once
// A window icon made from one of the program's BMP files, read by our own parser: Qt's decoder
// asks every image-format plugin first whether it reads the file, loading each of them (and
// libjpeg with them) during start-up, for a 32 x 32 picture.
#include <cstddef>

#include <QImage>

// The opaque picture of a BMP file ParseBitmapFile accepts; a null image otherwise.
QImage IconImageOfBitmapFile(const unsigned char* data, std::size_t size);
