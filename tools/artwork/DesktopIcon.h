#pragma once
// The program's icon for the desktop's icon theme: the rainbow eighth note under a crescent moon of
// the 32 x 32 program icon, on a rounded night tile, drawn afresh at every size the theme asks for.
#include <QImage>

namespace artwork {

constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// `size` must be one of kDesktopIconSizes. Transparent around the rounded tile.
QImage DrawDesktopIcon(int size);

// Where the theme looks for it: <folder>/<size>x<size>/apps/kelumi.png.
QString DesktopIconPath(const QString& themeFolder, int size);

}  // namespace artwork
