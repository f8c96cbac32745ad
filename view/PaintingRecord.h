#pragma once
// A painting: for each region of a drawing, in the order Paint By Music fills them, one point
// inside it (in the drawing's own pixels, origin top-left) and the note whose colour it takes.
#include "platform/core/Types.h"

constexpr int kPaintingCapacity = 300;

struct PaintingRecord {
    int count = 0;
    POINT points[kPaintingCapacity] = {};
    int notes[kPaintingCapacity] = {};
};

// The built-in painting of each drawing, by picture number (0 "Spring", 1 "Beetle with Balloons").
// Made by tools/drawings (scripts/make-drawings.sh) from the drawings it draws.
extern const PaintingRecord BuiltInPaintings[2];
