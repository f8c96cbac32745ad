/*
 * Builds the painter paths the drawings are made of. The plain shapes are cubic outlines or
 * ellipses, some made around the origin and then turned and moved into place. Stems and ribbons
 * start from a smooth curve through points: one is widened evenly into a band, the other is
 * measured by length along the curve and cut into separate closed lobes. Angles are in degrees
 * except inside the ribbon's cosine.
 */
#include "Shapes.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// A unit vector at right angles to d; a zero vector gives zero rather than a division by zero.
QPointF Normal(QPointF d)
{
    const double len = std::hypot(d.x(), d.y());
    return len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 0);
}
}  // namespace

QPointF Along(QPointF from, QPointF to, double t) { return from + (to - from) * t; }

QPainterPath Circle(QPointF centre, double radius)
{
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

QPainterPath Ellipse(QPointF centre, double rx, double ry, double degrees)
{
    QPainterPath p;
    p.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(centre.x(), centre.y());
    // The rotation is set after the move but acts on the points first, so the ellipse turns about
    // its own centre and not about the picture's corner.
    t.rotate(degrees);
    return t.map(p);
}

QPainterPath SmoothCurve(const std::vector<QPointF>& pts)
{
    QPainterPath p;
    if (pts.empty())
        return p;
    p.moveTo(pts[0]);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The end points stand in for their missing neighbours. For (0, 0), (60, 0), (120, 0) the
        // first piece gets control points at x = 10 and x = 40.
        const QPointF p0 = pts[i == 0 ? 0 : i - 1];
        const QPointF p1 = pts[i];
        const QPointF p2 = pts[i + 1];
        const QPointF p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        p.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return p;
}

QPainterPath Band(const QPainterPath& curve, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Merges overlapping parts of the stroke, so that outlining the band draws no lines inside it.
    return stroker.createStroke(curve).simplified();
}

QPainterPath Leaf(QPointF base, QPointF tip, double halfWidth, double bend)
{
    const QPointF d = tip - base;
    const QPointF n = Normal(d);
    // The bend moves all four control points the same way and leaves base and tip where they are,
    // so the leaf curves without changing its ends.
    const QPointF b = n * bend;
    QPainterPath p;
    p.moveTo(base);
    p.cubicTo(base + d * 0.2 + n * halfWidth * 1.5 + b, base + d * 0.75 + n * halfWidth * 0.9 + b,
              tip);
    p.cubicTo(base + d * 0.75 - n * halfWidth * 0.9 + b, base + d * 0.2 - n * halfWidth * 1.5 + b,
              base);
    p.closeSubpath();
    return p;
}

QPainterPath Petal(QPointF centre, double degrees, double inner, double outer, double halfWidth)
{
    // Drawn pointing along +x, then turned into place: narrow at the heart, round at the tip.
    const double len = outer - inner;
    QPainterPath p;
    p.moveTo(inner, 0);
    p.cubicTo(inner + len * 0.25, halfWidth * 1.1, inner + len * 0.75, halfWidth * 1.25, outer, 0);
    p.cubicTo(inner + len * 0.75, -halfWidth * 1.25, inner + len * 0.25, -halfWidth * 1.1, inner,
              0);
    p.closeSubpath();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    return t.map(p);
}

std::vector<QPainterPath> TwistedRibbon(const QPainterPath& curve, double width, double lobeLength,
                                        double phase)
{
    std::vector<QPainterPath> lobes;
    const double total = curve.length();
    // Takes a length along the curve and clamps it to the ends, so callers may overshoot a little.
    auto pointAt = [&](double s) {
        return curve.pointAtPercent(curve.percentAtLength(std::clamp(s, 0.0, total)));
    };
    auto halfWidthAt = [&](double s) {
        // Full where the ribbon lies flat, narrower where it turns over.
        const double c = std::cos(kPi * (s / lobeLength + phase));
        // Ranges from half the width down to a quarter: a ribbon 34 wide measures 17 to each side
        // where flat and 8.5 at a fold.
        return width * 0.5 * (0.5 + 0.5 * std::fabs(c));
    };
    auto edge = [&](double s, double side) {
        const QPointF n = Normal(pointAt(s + 0.5) - pointAt(s - 0.5));
        return pointAt(s) + n * (side * halfWidthAt(s));
    };
    // Each turn is a slanted fold across the ribbon, at s = (k + 1/2 - phase) * lobeLength.
    const double slant = width * 0.3;
    std::vector<double> folds = {0};
    // With a lobe length of 74 and a phase of 0.09 the folds fall at 30.34, 104.34 and so on.
    // Folds within one slant of either end are dropped, so that their slanted cuts stay on the
    // curve.
    for (double f = (0.5 - phase) * lobeLength; f < total - slant; f += lobeLength)
        if (f > slant)
            folds.push_back(f);
    folds.push_back(total);
    for (size_t k = 0; k + 1 < folds.size(); ++k) {
        const double a = folds[k], b = folds[k + 1];
        const bool firstLobe = k == 0, lastLobe = k + 2 == folds.size();
        // One edge is cut a slant before the fold and the other a slant after it. Neighbouring
        // lobes use the same two points, so they meet along one line without a gap.
        const double la = firstLobe ? a : a - slant, lb = lastLobe ? b : b - slant;
        const double ra = firstLobe ? a : a + slant, rb = lastLobe ? b : b + slant;
        QPainterPath lobe;
        const int steps = std::max(4, static_cast<int>((b - a) / 2.0));
        // The two ends are cut in a swallowtail.
        const double notch = width * 0.45;
        lobe.moveTo(edge(la, 1));
        for (int i = 1; i <= steps; ++i)
            lobe.lineTo(edge(la + (lb - la) * i / steps, 1));
        if (lastLobe)
            lobe.lineTo(pointAt(total - notch));
        // Returns along the other edge in the opposite direction, so the outline runs round the
        // lobe without crossing itself.
        for (int i = steps; i >= 0; --i)
            lobe.lineTo(edge(ra + (rb - ra) * i / steps, -1));
        if (firstLobe)
            lobe.lineTo(pointAt(notch));
        lobe.closeSubpath();
        lobes.push_back(lobe);
    }
    return lobes;
}
