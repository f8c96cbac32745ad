#pragma once
// The line drawing the picture activities show, paint and replay (PictureActivities.cpp), and
// that the screen loads, lays out and fills (ScreenDrawing.cpp): which drawing it is, the painting
// made on it and the artwork scale it was loaded at. The drawing's pixels are the view's picture
// image, which the screen composes with the other pictures.
//
// It promises: the painting belongs to this drawing (a drawing begun anew starts from its
// built-in painting), and the scale is the one its place on screen and the mapping of clicks back
// onto it both use, until the drawing is loaded again.
#include "imaging/ArtworkScale.h"
#include "view/PaintingRecord.h"

struct DrawingInUse {
    int picture = 0;
    PaintingRecord painting;
    ArtworkScale scale;
};
