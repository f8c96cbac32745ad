#pragma once
// A picture of the program's screen put together from the shipped files the way the view lays
// them out on a 1024-pixel-wide screen: the background stretched to the client area, the note's
// shape above the keyboard, the keyboard at the bottom centre, the staff at the bottom right, and
// pure black left out. It shows how the pictures look together, glows and edges included.
#include <QString>

namespace artwork {

void WriteScreenPreview(const QString& res, int backgroundId, int note, const QString& target);

}  // namespace artwork
