#pragma once
// The soft shapes both drawings are made of: petals, leaves, stems, balloons and twisted ribbons.
#include <QPainterPath>
#include <QPointF>
#include <vector>

QPainterPath Circle(QPointF centre, double radius);
QPainterPath Ellipse(QPointF centre, double rx, double ry, double degrees);

// A smooth curve through the given points (Catmull-Rom, as cubic pieces).
QPainterPath SmoothCurve(const std::vector<QPointF>& points);

// A closed band of the given width along a curve, with rounded ends.
QPainterPath Band(const QPainterPath& curve, double width);

// A pointed leaf from its base to its tip; bend > 0 curves it to the left of base→tip.
QPainterPath Leaf(QPointF base, QPointF tip, double halfWidth, double bend = 0);

// A rounded petal pointing away from centre at the given angle, from radius inner to outer.
QPainterPath Petal(QPointF centre, double degrees, double inner, double outer, double halfWidth);

// A ribbon along a curve that twists as it goes: wide lobes joined at narrow twists, one closed
// piece per lobe, in order along the curve.
std::vector<QPainterPath> TwistedRibbon(const QPainterPath& curve, double width, double lobeLength,
                                        double phase = 0);

QPointF Along(QPointF from, QPointF to, double t);
