#pragma once
// One PNG that shows every shipped picture as the program will read it: each BMP file is read back
// from disk, so the sheet shows what ships rather than what was drawn.
#include <QString>
#include <QStringList>

namespace artwork {

// `pictures`: BMP or PNG files, shown in the given order with their file names.
void WriteContactSheet(const QStringList& pictures, const QString& target);

}  // namespace artwork
