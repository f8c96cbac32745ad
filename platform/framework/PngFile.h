#pragma once
// Writing a screen bitmap as a PNG file, which any picture viewer shows.
#include <string>

class CBitmap;

// Writes every pixel of the 32-bit bitmap to path as an opaque PNG. False, with the cause in
// problem, when the bitmap holds no screen pixels or the file cannot be written; a file that
// was at path is then left as it was.
bool SaveBitmapAsPng(const CBitmap& bitmap, const std::string& path, std::string& problem);
