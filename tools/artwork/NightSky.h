#pragma once
// The parts both night backgrounds share: a graded sky and its stars.
#include "Paint.h"

namespace artwork {

// Fills the sky from the top of the picture down to `horizon` in three tones.
void Sky(QPainter& p, int width, double horizon, QColor top, QColor middle, QColor low);

// Small soft stars, thinning out towards the horizon, and a few big twinkling ones.
void Stars(QPainter& p, Random& random, int width, double horizon, int count, int sparkles);

}  // namespace artwork
