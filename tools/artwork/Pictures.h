#pragma once
// Every picture of the program, drawn in true colour at its own size. Each function draws the
// same picture on every call (fixed seeds, nothing read from the clock).
#include "Quantiser.h"

#include <QImage>

namespace artwork {

constexpr int kNoNote = -1;

QImage DrawSeascape(int width, int height);  // the background, drawn for 1024 x 768
QImage DrawMoonscape();
QImage DrawSplash();              // title and emblem over a small seascape
QImage DrawKeyboard(int note);    // one octave; note's key marked, or kNoNote
QImage DrawShape(int note);       // the note's shape on pure black
QImage DrawStaff(int note);       // treble staff; note written, or kNoNote
IndexedImage DrawToolbarStrip();  // 19 button images, 16 colours
QImage DrawIcon();

}  // namespace artwork
