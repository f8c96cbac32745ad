#pragma once
// Writes a picture with alpha as a PNG that depends on its pixels only: no time, no text, no
// colour profile, and a fixed resolution, so that two runs give the same bytes.
#include <QImage>
#include <QString>

namespace artwork {

void WritePng(const QString& path, const QImage& image);

}  // namespace artwork
