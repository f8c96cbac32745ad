// The moonscape: a starry sky with a ringed planet and a small blue one over reddish broken rock,
// craters, boulders and a landed rocket. Near-black at its darkest, never pure black.
#include "NightSky.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace artwork {
namespace {

// Paints the planet in four layers: the far half of the ring, a glow, the disc, and the near half
// of the ring. The disc thus hides the ring behind it and is crossed by the ring in front.
void RingedPlanet(QPainter& p, QPointF c, double r)
{
    const double tilt = -18;
    auto ring = [&](bool front) {
        p.save();
        p.translate(c);
        p.rotate(tilt);
        QPainterPath band;
        band.addEllipse(QPointF(0, 0), r * 2.05, r * 0.55);
        QPainterPath inner;
        inner.addEllipse(QPointF(0, 0), r * 1.35, r * 0.3);
        band = band.subtracted(inner);
        QPainterPath half;
        // In the tilted coordinates the planet's centre is at y = 0, so the front half keeps what
        // lies below that line and the back half what lies above. The rectangle reaches 3 r, well
        // past the ring's 2.05 r.
        half.addRect(QRectF(-r * 3, front ? 0 : -r * 3, r * 6, r * 3));
        band = band.intersected(half);
        QLinearGradient g(-r * 2, 0, r * 2, 0);
        g.setColorAt(0, QColor(190, 150, 120));
        g.setColorAt(0.5, QColor(250, 225, 180));
        g.setColorAt(1, QColor(170, 130, 110));
        p.setPen(QPen(QColor(255, 235, 200, 160), 1.2));
        p.setBrush(g);
        p.drawPath(band);
        p.restore();
    };
    ring(false);
    QRadialGradient glow(c, r * 1.6);
    glow.setColorAt(0.6, QColor(255, 170, 120, 60));
    glow.setColorAt(1, QColor(255, 170, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 1.6, r * 1.6);

    p.save();
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    // Set before the painter is moved and turned, so the clip stays on the disc while the bands
    // are painted at a tilt.
    p.setClipPath(disc);
    p.translate(c);
    p.rotate(tilt);
    const QColor bands[] = {QColor(236, 170, 110), QColor(250, 210, 150), QColor(214, 130, 90),
                            QColor(246, 196, 140), QColor(226, 150, 100), QColor(252, 220, 170),
                            QColor(210, 128, 88)};
    // Seven stripes of 2r / 7 span the disc, 30 pixels each at r = 105; the extra pixel overlaps
    // the next stripe so that no seam shows.
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRectF(-r * 1.5, -r + i * (2 * r / 7), r * 3, 2 * r / 7 + 1), bands[i]);
    // Back to picture coordinates, in which `c` is given, so the light comes from the upper left
    // whatever the tilt. This drops the whole transform, so the function relies on a caller that
    // hasn't set one.
    p.resetTransform();
    QRadialGradient shade(c - QPointF(r * 0.45, r * 0.45), r * 1.9);
    shade.setColorAt(0, QColor(255, 255, 240, 90));
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(30, 0, 40, 190));
    p.setBrush(shade);
    p.drawEllipse(c, r, r);
    p.restore();
    ring(true);
}

void SmallPlanet(QPainter& p, QPointF c, double r)
{
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.5);
    g.setColorAt(0, QColor(190, 240, 255));
    g.setColorAt(0.5, QColor(70, 150, 220));
    g.setColorAt(1, QColor(20, 40, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A ridge of rock: broken straight slopes and flat tops, filled down to the bottom.
QPainterPath Ridge(Random& random, int width, int height, double baseY, double roughness,
                   int points)
{
    // The outline runs 2 pixels outside the picture at the sides and bottom, so that a pen drawn
    // along it shows on the ridge line alone.
    QPainterPath path;
    path.moveTo(-2, height + 2);
    double y = baseY;
    path.lineTo(-2, y);
    for (int i = 1; i <= points; ++i) {
        // Points shift by up to 0.3 of a step, so neighbours stay at least 0.4 of a step apart and
        // keep their order. The comparison gives 0 for the last point, which puts it exactly at
        // `width`.
        const double x = width * (i + random.Uniform(-0.3, 0.3) * (i < points)) / points;
        const double step = width / double(points);
        // Carrying over 0.4 of the last height lets slopes run on. Since 0.6 + 0.4 = 1, y stays
        // within `roughness` of baseY: 480 to 560 for the far ridge.
        y = baseY + random.Uniform(-roughness, roughness) * 0.6 + (y - baseY) * 0.4;
        if (random.Uniform() < 0.4) {
            path.lineTo(x - step * 0.55, y);  // a flat top, as broken rock has
        }
        path.lineTo(x, y + random.Uniform(-3, 3));
    }
    path.lineTo(width + 2, y);
    path.lineTo(width + 2, height + 2);
    path.closeSubpath();
    return path;
}

// A little rocket that has landed on the moon: what a child expects to find there.
void Rocket(QPainter& p, QPointF base)
{
    // `base` is the ground point between the fins' feet; the hull ends 18 above it and the nose
    // 110 above.
    const double x = base.x(), y = base.y();
    QPainterPath body;
    body.moveTo(x, y - 110);
    body.cubicTo(x + 26, y - 84, x + 24, y - 40, x + 18, y - 18);
    body.lineTo(x - 18, y - 18);
    body.cubicTo(x - 24, y - 40, x - 26, y - 84, x, y - 110);
    QPainterPath fins;
    fins.moveTo(x - 18, y - 44);
    fins.quadTo(x - 38, y - 24, x - 36, y);
    fins.lineTo(x - 17, y - 18);
    fins.closeSubpath();
    fins.moveTo(x + 18, y - 44);
    fins.quadTo(x + 38, y - 24, x + 36, y);
    fins.lineTo(x + 17, y - 18);
    fins.closeSubpath();
    p.setPen(QPen(QColor(90, 30, 50), 2));
    p.setBrush(QColor(226, 56, 64));
    p.drawPath(fins);
    QLinearGradient metal(x - 24, 0, x + 24, 0);
    metal.setColorAt(0, QColor(255, 255, 255));
    metal.setColorAt(0.6, QColor(214, 214, 230));
    metal.setColorAt(1, QColor(150, 150, 180));
    p.setBrush(metal);
    p.drawPath(body);
    p.setBrush(QColor(226, 56, 64));
    p.drawPath(body.intersected([&] {
        QPainterPath tip;
        tip.addRect(QRectF(x - 30, y - 112, 60, 30));
        return tip;
    }()));
    QRadialGradient glass(QPointF(x - 3, y - 66), 12);
    glass.setColorAt(0, QColor(200, 240, 255));
    glass.setColorAt(1, QColor(40, 110, 200));
    p.setPen(QPen(QColor(250, 200, 90), 3));
    p.setBrush(glass);
    p.drawEllipse(QPointF(x, y - 62), 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 100, 130));
    p.drawRect(QRectF(x - 12, y - 18, 24, 8));
}

// The lit rim is a larger ellipse set lower, and the dark bowl covers most of it. The rim reaches
// 1.3 ry below the centre but only 0.94 ry above, so light shows at the lower edge and sides and
// not at the top.
void Crater(QPainter& p, QPointF c, double rx, double ry, QColor ground)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(ground, QColor(255, 200, 160), 0.35));
    p.drawEllipse(c + QPointF(0, ry * 0.18), rx * 1.08, ry * 1.12);
    QLinearGradient inside(0, c.y() - ry, 0, c.y() + ry);
    inside.setColorAt(0, Mix(ground, QColor(20, 5, 10), 0.55));
    inside.setColorAt(1, Mix(ground, QColor(20, 5, 10), 0.15));
    p.setBrush(inside);
    p.drawEllipse(c, rx, ry);
}

}  // namespace

// Paints from back to front: sky, planets, ridges with the rocket between them, boulders. One
// generator with a fixed seed feeds stars, ridges, craters and boulders in turn, so the picture is
// repeatable, and one draw more or fewer early on changes everything random after it.
QImage DrawMoonscape()
{
    const int width = 1024, height = 768;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(4, 4, 16));  // every pixel defined, even under antialiased edges
    QPainter p(&image);
    Antialiased(p);
    Random random(163);
    const double horizon = 560;
    // The gradient runs to the picture's bottom, not to `horizon`, so there is sky behind any dip
    // in the ridges.
    Sky(p, width, height, QColor(4, 3, 14), QColor(14, 8, 34), QColor(46, 20, 52));
    // Faint coloured clouds of stars, so the sky is not a flat black.
    const QPointF clouds[] = {{600, 140}, {760, 260}, {420, 330}};
    const QColor tints[] = {QColor(120, 60, 160), QColor(50, 80, 170), QColor(150, 60, 110)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QRadialGradient g(clouds[i], 260);
        g.setColorAt(0, WithAlpha(tints[i], 0.22));
        g.setColorAt(1, WithAlpha(tints[i], 0));
        p.setBrush(g);
        p.drawEllipse(clouds[i], 260, 260);
    }
    Stars(p, random, width, horizon, 420, 16);
    RingedPlanet(p, QPointF(270, 200), 105);
    SmallPlanet(p, QPointF(860, 120), 26);

    struct Layer {
        double y, rough;
        int points;
        QColor top, bottom;
    };
    const Layer layers[] = {
        {520, 40, 14, QColor(120, 52, 52), QColor(70, 26, 34)},
        {590, 34, 22, QColor(164, 70, 50), QColor(92, 34, 30)},
        {670, 26, 30, QColor(196, 90, 56), QColor(110, 40, 28)},
    };
    bool landed = false;
    for (const Layer& layer : layers) {
        // The far ridge is at 520 and the next at 590, so the rocket is painted between them, and
        // the flag stops it being painted again before the third. The far ridge drops no lower
        // than about 563, so there is rock behind the feet at 572.
        if (!landed && layer.y > 560) {
            Rocket(p, QPointF(880, 572));  // stands on the far ridge, behind the nearer ones
            landed = true;
        }
        const QPainterPath ridge = Ridge(random, width, height, layer.y, layer.rough, layer.points);
        QLinearGradient g(0, layer.y - layer.rough, 0, height);
        g.setColorAt(0, layer.top);
        g.setColorAt(1, layer.bottom);
        p.setPen(QPen(Mix(layer.top, QColor(255, 190, 150), 0.45), 2.0, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(ridge);
        const int craters = 4;
        for (int i = 0; i < craters; ++i) {
            const double x = random.Uniform(40, width - 40);
            const double y = layer.y + random.Uniform(30, 60);
            // Nearer ridges get larger craters: the factor is 0.87 at 520 and 1.12 at 670.
            const double rx = random.Uniform(18, 44) * (layer.y / 600);
            Crater(p, QPointF(x, y), rx, rx * 0.32, Mix(layer.top, layer.bottom, 0.4));
        }
    }
    // Round boulders in the foreground, lit from the planet's side.
    for (int i = 0; i < 9; ++i) {
        const QPointF c(random.Uniform(20, width - 20), random.Uniform(705, 760));
        const double r = random.Uniform(10, 26);
        QRadialGradient g(c - QPointF(r * 0.4, r * 0.5), r * 1.6);
        g.setColorAt(0, QColor(226, 130, 90));
        g.setColorAt(1, QColor(80, 28, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.7);
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace artwork
