#pragma once
// The desktop icon as a menu or a dock shows it: every size read back from the icon theme folder
// and laid at its own size on a light panel and on a dark one, the small sizes also enlarged
// pixel for pixel, for judging them by eye.
#include <QString>

namespace artwork {

void WriteIconPanels(const QString& themeFolder, const QString& target);

}  // namespace artwork
