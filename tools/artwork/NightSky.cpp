/*
 * Paints a sky gradient and scatters soft-edged stars over it. The sky must come first, since it
 * is opaque and the stars are blended onto it. Positions, sizes and tints are drawn from the
 * caller's generator, which is left advanced, so the star counts asked for also change what the
 * caller draws from it next.
 */
#include "NightSky.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace artwork {
namespace {

// Four curved sides pinch in towards the centre: at size 2 the points reach 6.4 pixels out, while
// the curves' control points lie only 0.7 across and 0.7 down from the middle.
void Sparkle(QPainter& p, QPointF at, double size, const QColor& colour)
{
    QRadialGradient halo(at, size * 3);
    halo.setColorAt(0, WithAlpha(colour, 0.55));
    halo.setColorAt(1, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(at, size * 3, size * 3);
    QPainterPath star;
    const double a = size * 3.2, b = size * 0.35;
    star.moveTo(at.x(), at.y() - a);
    star.quadTo(at.x() + b, at.y() - b, at.x() + a, at.y());
    star.quadTo(at.x() + b, at.y() + b, at.x(), at.y() + a);
    star.quadTo(at.x() - b, at.y() + b, at.x() - a, at.y());
    star.quadTo(at.x() - b, at.y() - b, at.x(), at.y() - a);
    p.setBrush(Mix(colour, Qt::white, 0.6));
    p.drawPath(star);
}

}  // namespace

void Sky(QPainter& p, int width, double horizon, QColor top, QColor middle, QColor low)
{
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0.0, top);
    g.setColorAt(0.55, middle);
    g.setColorAt(1.0, low);
    p.fillRect(QRectF(0, 0, width, horizon + 1), g);
}

void Stars(QPainter& p, Random& random, int width, double horizon, int count, int sparkles)
{
    const QColor tints[] = {QColor(255, 255, 255), QColor(255, 244, 200), QColor(200, 220, 255),
                            QColor(255, 220, 235)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = random.Uniform(0, width);
        // The power above 1 pulls stars upwards: a draw of 0.5 lands at 0.39 of the horizon, and
        // none falls below 0.95 of it.
        const double y = horizon * std::pow(random.Uniform(), 1.3) * 0.95;
        // Cubing favours small stars: half have a radius under 0.77, while the largest come close
        // to 1.9.
        const double r = 0.6 + 1.3 * std::pow(random.Uniform(), 3.0);
        const QColor tint = tints[random.Next() % 4];
        const double bright = random.Uniform(0.45, 1.0) * (1.0 - 0.5 * y / horizon);
        QRadialGradient g(QPointF(x, y), r * 2);
        g.setColorAt(0, WithAlpha(tint, bright));
        g.setColorAt(0.45, WithAlpha(tint, bright * 0.7));
        g.setColorAt(1, WithAlpha(tint, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), r * 2, r * 2);
    }
    for (int i = 0; i < sparkles; ++i) {
        const double x = random.Uniform(20, width - 20);
        const double y = random.Uniform(20, horizon * 0.7);
        Sparkle(p, QPointF(x, y), random.Uniform(2.0, 3.6), tints[random.Next() % 4]);
    }
}

}  // namespace artwork
