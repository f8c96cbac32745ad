#include "Shapes.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

QPointF Normal(QPointF d)
{
    const double len = std::hypot(d.x(), d.y());
    return len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 0);
}
} // namespace

QPointF Along(QPointF from, QPointF to, double t)
{
    return from + (to - from) * t;
}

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
    t.rotate(degrees);
    return t.map(p);
}

QPainterPath SmoothCurve(const std::vector<QPointF>& pts)
{
    QPainterPath p;
    if (pts.empty()) return p;
    p.moveTo(pts[0]);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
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
    return stroker.createStroke(curve).simplified();
}

QPainterPath Leaf(QPointF base, QPointF tip, double halfWidth, double bend)
{
    const QPointF d = tip - base;
    const QPointF n = Normal(d);
    const QPointF b = n * bend;
    QPainterPath p;
    p.moveTo(base);
    p.cubicTo(base + d * 0.2 + n * halfWidth * 1.5 + b, base + d * 0.75 + n * halfWidth * 0.9 + b, tip);
    p.cubicTo(base + d * 0.75 - n * halfWidth * 0.9 + b, base + d * 0.2 - n * halfWidth * 1.5 + b, base);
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
    p.cubicTo(inner + len * 0.75, -halfWidth * 1.25, inner + len * 0.25, -halfWidth * 1.1, inner, 0);
    p.closeSubpath();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    return t.map(p);
}

std::vector<QPainterPath> TwistedRibbon(const QPainterPath& curve, double width, double lobeLength, double phase)
{
    std::vector<QPainterPath> lobes;
    const double total = curve.length();
    auto pointAt = [&](double s) { return curve.pointAtPercent(curve.percentAtLength(std::clamp(s, 0.0, total))); };
    auto halfWidthAt = [&](double s) {
        const double c = std::cos(kPi * (s / lobeLength + phase));
        return width * 0.5 * (0.22 + 0.78 * std::fabs(c));
    };
    // Lobes end where the ribbon is narrowest, at s = (k + 1/2 - phase) * lobeLength.
    double start = 0;
    double end = (0.5 - phase) * lobeLength;
    while (end <= 0) end += lobeLength;
    while (start < total - 1) {
        end = std::min(end, total);
        std::vector<QPointF> left, right;
        const int steps = std::max(4, static_cast<int>((end - start) / 2.0));
        for (int i = 0; i <= steps; ++i) {
            const double s = start + (end - start) * i / steps;
            const QPointF c = pointAt(s);
            const QPointF n = Normal(pointAt(s + 0.5) - pointAt(s - 0.5));
            const double h = halfWidthAt(s);
            left.push_back(c + n * h);
            right.push_back(c - n * h);
        }
        QPainterPath lobe;
        lobe.moveTo(left[0]);
        for (size_t i = 1; i < left.size(); ++i) lobe.lineTo(left[i]);
        for (size_t i = right.size(); i-- > 0;) lobe.lineTo(right[i]);
        lobe.closeSubpath();
        lobes.push_back(lobe);
        start = end;
        end += lobeLength;
    }
    return lobes;
}
