#pragma once
// The design both program icons share, the 32 x 32 one the program embeds (Icon.cpp) and the
// desktop's (DesktopIcon.cpp), in a 256-unit square: a rainbow eighth note under a crescent moon
// and three stars on a night sky.
#include "Paint.h"

#include <QGradient>
#include <QPointF>
#include <QRectF>

namespace artwork::icon {

constexpr int kDesignSize = 256;  // the side of the square the design is laid out in

inline const QColor kSkyTop(24, 30, 96), kSkyLow(70, 36, 120), kMoon(255, 236, 150);

// The crescent: the moon's disc with a bite taken out of its upper right.
constexpr QPointF kMoonCentre(62, 62), kBiteCentre(84, 48);
constexpr double kMoonRadius = 40, kBiteRadius = 36;

constexpr QPointF kStars[] = {{200, 40}, {224, 110}, {130, 28}};
constexpr double kStarRadius = 7;

// The note's outline: a head, a stem rising from its right edge, and the flag (Icon.cpp), all
// ringed by a white line of kOutlineWidth centred on it.
constexpr QPointF kHeadCentre(108, 196);
constexpr double kHeadRadiusX = 44, kHeadRadiusY = 34;
constexpr double kStemLeft = 132, kStemRight = 152, kStemTop = 64;
constexpr double kOutlineWidth = 10;

// The note's rainbow runs from the head's lower left, red, to the flag's upper right.
constexpr QPointF kRainbowFrom(60, 230), kRainbowTo(210, 60);
inline void AddRainbowStops(QGradient& gradient)
{
    const int notes[] = {7, 9, 10, 6, 4, 2};
    for (int i = 0; i < 6; ++i)
        gradient.setColorAt(i / 5.0, NoteColour(notes[i]));
}

}  // namespace artwork::icon
