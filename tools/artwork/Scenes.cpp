// The two backgrounds: a night sea under the moon, and a reddish rocky moon under a ringed planet.
// Both are near-black at their darkest, never pure black, since the program draws them opaque.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace artwork {
namespace {

// Fills one pixel row past the horizon, so no gap shows where the horizon falls between two rows.
// What is painted below must come afterwards to cover it.
void Sky(QPainter& p, int width, double horizon, QColor top, QColor middle, QColor low)
{
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0.0, top);
    g.setColorAt(0.55, middle);
    g.setColorAt(1.0, low);
    p.fillRect(QRectF(0, 0, width, horizon + 1), g);
}

// A faint round halo with a four-pointed star on top. For size 2 the halo's radius is 6 and the
// tips reach 6.4, just beyond it.
void Sparkle(QPainter& p, QPointF at, double size, const QColor& colour)
{
    QRadialGradient halo(at, size * 3);
    halo.setColorAt(0, WithAlpha(colour, 0.55));
    halo.setColorAt(1, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(at, size * 3, size * 3);
    QPainterPath star;
    // The curves' control points lie only b from the centre, which pulls the sides inwards and
    // makes the points thin.
    const double a = size * 3.2, b = size * 0.35;
    star.moveTo(at.x(), at.y() - a);
    star.quadTo(at.x() + b, at.y() - b, at.x() + a, at.y());
    star.quadTo(at.x() + b, at.y() + b, at.x(), at.y() + a);
    star.quadTo(at.x() - b, at.y() + b, at.x() - a, at.y());
    star.quadTo(at.x() - b, at.y() - b, at.x(), at.y() - a);
    p.setBrush(Mix(colour, Qt::white, 0.6));
    p.drawPath(star);
}

// Stars thin out towards the horizon, where the sky is lighter; a few big ones twinkle.
void Stars(QPainter& p, Random& random, int width, double horizon, int count, int sparkles)
{
    const QColor tints[] = {QColor(255, 255, 255), QColor(255, 244, 200), QColor(200, 220, 255), QColor(255, 220, 235)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each draw advances the shared generator, so adding, removing or reordering one changes
        // this star and whatever is drawn from the generator later, such as the moon's patches.
        const double x = random.Uniform(0, width);
        // The power pushes values towards the top: 0.5 becomes about 0.41, then 0.39 of the
        // horizon after the factor 0.95, which also keeps star centres above the horizon.
        const double y = horizon * std::pow(random.Uniform(), 1.3) * 0.95;
        // Cubing favours small stars: the radius runs from 0.6 to 1.9, yet a middle draw of 0.5
        // gives only 0.76.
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
    // Sparkles keep 20 pixels from the sides and top and stay in the upper 70 percent of the sky,
    // so width must exceed 40.
    for (int i = 0; i < sparkles; ++i) {
        const double x = random.Uniform(20, width - 20);
        const double y = random.Uniform(20, horizon * 0.7);
        Sparkle(p, QPointF(x, y), random.Uniform(2.0, 3.6), tints[random.Next() % 4]);
    }
}

void Moon(QPainter& p, QPointF centre, double radius, Random& random)
{
    QRadialGradient halo(centre, radius * 3.4);
    halo.setColorAt(0.0, QColor(255, 245, 200, 120));
    halo.setColorAt(0.35, QColor(200, 210, 255, 40));
    halo.setColorAt(1.0, QColor(120, 140, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * 3.4, radius * 3.4);

    // The gradient's centre sits up and to the left, so the darkest tone gathers at the lower
    // right rim.
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
    body.setColorAt(0.0, QColor(255, 252, 232));
    body.setColorAt(0.6, QColor(250, 236, 188));
    body.setColorAt(1.0, QColor(222, 200, 150));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);

    // Soft grey-gold "seas" that make it plainly the moon, kept inside the disc.
    p.save();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    p.setClipPath(disc);
    // Offsets in units of the radius. The outermost lies 0.54 from the centre, and with the
    // largest patch of 0.24 it reaches 0.78.
    const QPointF seas[] = {{-0.3, -0.25}, {0.25, -0.35}, {0.1, 0.15}, {-0.35, 0.35}, {0.45, 0.3}};
    for (const QPointF& sea : seas) {
        const QPointF at = centre + sea * radius;
        const double r = random.Uniform(0.14, 0.24) * radius;
        QRadialGradient patch(at, r);
        patch.setColorAt(0, QColor(214, 192, 150, 80));
        patch.setColorAt(0.7, QColor(214, 192, 150, 50));
        patch.setColorAt(1, QColor(214, 192, 150, 0));
        p.setBrush(patch);
        p.drawEllipse(at, r, r);
    }
    // Drops the clip; without this the sea, boat and waves drawn later would show only inside the
    // moon.
    p.restore();
}

// A little boat with two sails far out on the horizon, lit by the moon.
void SailingBoat(QPainter& p, QPointF waterline, double s)
{
    // Measures are in units of s from a point 2 units under the waterline. The deck thus lies 7
    // units above the waterline and the keel 4 below, so the boat sits in the water.
    const double x = waterline.x(), y = waterline.y() + 2 * s;
    QPainterPath hull;
    hull.moveTo(x - 34 * s, y - 9 * s);
    hull.lineTo(x + 36 * s, y - 9 * s);
    hull.quadTo(x + 28 * s, y + 2 * s, x + 20 * s, y + 2 * s);
    hull.lineTo(x - 24 * s, y + 2 * s);
    hull.quadTo(x - 30 * s, y, x - 34 * s, y - 9 * s);
    QPainterPath mainSail;
    mainSail.moveTo(x + 2 * s, y - 64 * s);
    mainSail.quadTo(x + 26 * s, y - 34 * s, x + 28 * s, y - 13 * s);
    mainSail.lineTo(x + 2 * s, y - 13 * s);
    mainSail.closeSubpath();
    QPainterPath foreSail;
    foreSail.moveTo(x - 2 * s, y - 52 * s);
    foreSail.lineTo(x - 2 * s, y - 13 * s);
    foreSail.lineTo(x - 26 * s, y - 13 * s);
    foreSail.closeSubpath();
    p.setPen(QPen(QColor(230, 220, 200), 1.6 * s));
    p.drawLine(QPointF(x, y - 68 * s), QPointF(x, y - 9 * s));
    p.setPen(Qt::NoPen);
    // Runs from right to left, with the bright end on the side where DrawSeascape puts the moon.
    // Both sails share it, so the fore sail comes out darker.
    QLinearGradient sail(x + 30 * s, 0, x - 30 * s, 0);
    sail.setColorAt(0, QColor(255, 246, 220));
    sail.setColorAt(1, QColor(176, 176, 214));
    p.setBrush(sail);
    p.drawPath(mainSail);
    p.drawPath(foreSail);
    p.setBrush(QColor(170, 60, 70));
    p.drawPath(hull);
    p.setBrush(QColor(255, 214, 90));
    p.drawPolygon(QPolygonF({QPointF(x, y - 68 * s), QPointF(x + 12 * s, y - 64 * s), QPointF(x, y - 60 * s)}));
}

// One row of waves: rounded crests that curl slightly, a light edge along the top and foam dots.
void WaveRow(QPainter& p, Random& random, int width, double baseY, double height, double wavelength,
             QColor deep, QColor light, double phase)
{
    // A closed shape: the crest line along the top, then straight down and back beneath it. It
    // starts a wavelength left of the picture so that its side edge and outline stay out of sight.
    QPainterPath wave;
    wave.moveTo(-wavelength, baseY + height);
    // The three spare crests cover both ends: width 1024 and wavelength 90 give 11 + 3 = 14. The
    // phase must lie between 0 and one wavelength, or the first crest starts inside the picture
    // and leaves a slanted edge.
    const int crests = int(width / wavelength) + 3;
    for (int i = 0; i < crests; ++i) {
        const double x0 = -wavelength + i * wavelength + phase;
        wave.lineTo(x0, baseY);
        // The first curve rises over 78 percent of the wavelength and the second drops over the
        // rest, so the crest leans to the right.
        wave.cubicTo(x0 + wavelength * 0.25, baseY - height * 0.9, x0 + wavelength * 0.6, baseY - height * 1.0,
                     x0 + wavelength * 0.78, baseY - height * 0.55);
        wave.cubicTo(x0 + wavelength * 0.82, baseY - height * 0.3, x0 + wavelength * 0.9, baseY - height * 0.05,
                     x0 + wavelength, baseY);
    }
    // The flat bottom needs something in front of it. At 1024 x 768 the first row ends at 663,
    // while the next row's troughs are at 645 and hide it.
    wave.lineTo(width + wavelength, baseY + height * 6);
    wave.lineTo(-wavelength, baseY + height * 6);
    wave.closeSubpath();

    QLinearGradient body(0, baseY - height, 0, baseY + height * 2.5);
    body.setColorAt(0, light);
    body.setColorAt(0.35, Mix(light, deep, 0.6));
    body.setColorAt(1, deep);
    // The floor of 1.5 keeps the light edge visible on distant rows: a height of 12 would give
    // 1.08, a height of 34 gives 3.06.
    p.setPen(QPen(Mix(light, Qt::white, 0.35), std::max(1.5, height * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPath(wave);

    p.setPen(Qt::NoPen);
    for (int i = 0; i < crests; ++i) {
        const double x0 = -wavelength + i * wavelength + phase;
        // Three dots at 45, 57 and 69 percent of the wavelength, each smaller, fainter and a
        // little lower than the one before, so the foam trails off down the crest.
        for (int k = 0; k < 3; ++k) {
            const double t = 0.45 + 0.12 * k;
            const QPointF at(x0 + wavelength * t, baseY - height * (0.95 - 0.15 * k) + random.Uniform(-1, 1));
            p.setBrush(WithAlpha(QColor(235, 245, 255), 0.75 - 0.2 * k));
            p.drawEllipse(at, height * 0.07 * (3 - k) / 2, height * 0.07 * (3 - k) / 2);
        }
    }
}

} // namespace

QImage DrawSeascape(int width, int height)
{
    // Lengths scale with the width, with 1 at 1024, while vertical positions are fractions of the
    // height.
    const double s = width / 1024.0;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(4, 4, 16));   // every pixel defined, even under antialiased edges
    QPainter p(&image);
    Antialiased(p);
    // One generator serves the stars, moon, light streaks and waves in turn, so the order of these
    // calls is part of the picture.
    Random random(148);
    const double horizon = height * 0.66;
    Sky(p, width, horizon, QColor(5, 6, 26), QColor(14, 22, 66), QColor(52, 56, 120));
    // Star count follows the area, sparkles the width, each with a minimum: 320 and 16 at full
    // size, 125 and 9 at half the width.
    Stars(p, random, width, horizon, int(260 * s * s + 60), int(14 * s + 2));
    const QPointF moonAt(width * 0.78, height * 0.2);
    Moon(p, moonAt, 64 * s, random);

    QLinearGradient sea(0, horizon, 0, height);
    sea.setColorAt(0, QColor(30, 42, 104));
    sea.setColorAt(1, QColor(8, 16, 54));
    p.fillRect(QRectF(0, horizon, width, height - horizon), sea);

    // The moon's path of light on the water: golden streaks, widening towards the viewer.
    p.setPen(Qt::NoPen);
    // The draw t is 0 at the horizon and 1 halfway down the water. Over that range the sideways
    // spread grows from 8 to 78 units and the longest streak from 10 to 56, while the opacity
    // falls from 0.75 to 0.3.
    for (int i = 0; i < 70; ++i) {
        const double t = random.Uniform();
        const double y = horizon + 3 + t * (height - horizon) * 0.5;
        const double spread = (8 + t * 70) * s;
        const double x = moonAt.x() + random.Uniform(-spread, spread);
        const double len = (10 + t * 46) * s * random.Uniform(0.5, 1.0);
        p.setBrush(WithAlpha(QColor(255, 232, 160), 0.75 * (1 - t * 0.6)));
        p.drawRoundedRect(QRectF(x - len / 2, y, len, 2.4 * s + 0.6), 1.2, 1.2);
    }
    SailingBoat(p, QPointF(width * 0.065, horizon), s);
    // Drawn after the boat, so the line runs across the hull and ties it to the water.
    p.setPen(QPen(WithAlpha(QColor(150, 170, 230), 0.7), 1.2 * s));
    p.drawLine(QPointF(0, horizon), QPointF(width, horizon));

    // y is a fraction of the height; h and wavelength are pixels at width 1024. The rows must run
    // from far to near, as each covers the lower part of the one before.
    struct Row { double y, h, wavelength; QColor deep, light; };
    const Row rows[] = {
        {0.77, 12, 90, QColor(16, 34, 96), QColor(70, 110, 190)},
        {0.84, 18, 130, QColor(12, 30, 88), QColor(64, 116, 200)},
        {0.915, 26, 180, QColor(8, 24, 76), QColor(58, 120, 210)},
        {0.985, 34, 240, QColor(5, 18, 62), QColor(50, 124, 218)},
    };
    // Shifts each row further so that crests do not line up. The phases 57, 114, 171 and 228 each
    // stay below their row's wavelength, as WaveRow needs; both scale with s.
    double phase = 0;
    for (const Row& row : rows) {
        phase += 57 * s;
        WaveRow(p, random, width, height * row.y, row.h * s, row.wavelength * s, row.deep, row.light, phase);
    }
    // Painting ends before the image is read. The opaque fill left no transparent pixel, so
    // dropping the alpha channel loses nothing.
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

namespace {

// Paints back to front: far half of the ring, glow, banded disc, near half. That order alone makes
// the ring seem to pass around the planet.
void RingedPlanet(QPainter& p, QPointF c, double r)
{
    const double tilt = -18;
    auto ring = [&](bool front) {
        p.save();
        p.translate(c);
        p.rotate(tilt);
        // A flat ellipse with a smaller one cut out. For r = 105 it reaches 215 pixels from the
        // centre and the hole 142, which leaves a gap beside the disc.
        QPainterPath band;
        band.addEllipse(QPointF(0, 0), r * 2.05, r * 0.55);
        QPainterPath inner;
        inner.addEllipse(QPointF(0, 0), r * 1.35, r * 0.3);
        band = band.subtracted(inner);
        QPainterPath half;
        // Keeps one side of the ring's long axis: below it for the near half, above it for the far
        // half. The cut is made in tilted coordinates, so it follows the tilt.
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
    // Fades from 0.96 r, just inside the edge, out to 1.6 r; the disc drawn next covers the even
    // middle.
    QRadialGradient glow(c, r * 1.6);
    glow.setColorAt(0.6, QColor(255, 170, 120, 60));
    glow.setColorAt(1, QColor(255, 170, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 1.6, r * 1.6);

    p.save();
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    // Set before the translation, since the disc is given in picture coordinates; the clip then
    // stays in place while the bands are tilted.
    p.setClipPath(disc);
    p.translate(c);
    p.rotate(tilt);
    const QColor bands[] = {QColor(236, 170, 110), QColor(250, 210, 150), QColor(214, 130, 90), QColor(246, 196, 140),
                            QColor(226, 150, 100), QColor(252, 220, 170), QColor(210, 128, 88)};
    // Seven bands of 2r/7, 30 pixels each for r = 105, fill the height of the disc. The extra
    // pixel makes neighbours overlap, so no seam shows once they are rotated.
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRectF(-r * 1.5, -r + i * (2 * r / 7), r * 3, 2 * r / 7 + 1), bands[i]);
    // The shading uses picture coordinates again, while the clip remains. This clears the whole
    // transform, so it relies on the caller having set none, as DrawMoonscape does.
    p.resetTransform();
    QRadialGradient shade(c - QPointF(r * 0.45, r * 0.45), r * 1.9);
    shade.setColorAt(0, QColor(255, 255, 240, 90));
    // Transparent in the middle, so the bands keep their own colours between the highlight and the
    // shadow.
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(30, 0, 40, 190));
    p.setBrush(shade);
    p.drawEllipse(c, r, r);
    p.restore();
    ring(true);
}

// Lit from the upper left like the large planet, so the two agree.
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
QPainterPath Ridge(Random& random, int width, int height, double baseY, double roughness, int points)
{
    // Starts and ends 2 pixels outside the picture, which keeps the outline of the sides and
    // bottom out of view.
    QPainterPath path;
    path.moveTo(-2, height + 2);
    double y = baseY;
    path.lineTo(-2, y);
    for (int i = 1; i <= points; ++i) {
        // Points shift by at most 0.3 of a step, so neighbours stay at least 0.4 of a step apart
        // and in order. The comparison counts as 0 for the last point, which puts it exactly at
        // the right edge.
        const double x = width * (i + random.Uniform(-0.3, 0.3) * (i < points)) / points;
        const double step = width / double(points);
        // Keeps 40 percent of the previous deviation, so slopes carry on instead of jumping. The
        // deviation cannot exceed roughness: with 40, a previous 40 gives 16 plus or minus 24, at
        // most 40 again.
        y = baseY + random.Uniform(-roughness, roughness) * 0.6 + (y - baseY) * 0.4;
        if (random.Uniform() < 0.4) {
            path.lineTo(x - step * 0.55, y);   // a flat top, as broken rock has
        }
        // The small jitter goes into the outline only, not into y, so it does not build up from
        // point to point.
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
    // The base is the level of the fin tips, and sizes are fixed pixels. The body ends 18 above it
    // and the nose is at 110.
    const double x = base.x(), y = base.y();
    QPainterPath body;
    body.moveTo(x, y - 110);
    body.cubicTo(x + 26, y - 84, x + 24, y - 40, x + 18, y - 18);
    body.lineTo(x - 18, y - 18);
    body.cubicTo(x - 24, y - 40, x - 26, y - 84, x, y - 110);
    QPainterPath fins;
    // Both fins start inside the body's outline and are painted first, so the body hides where
    // they join.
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
    // Cuts the red nose out of the body's own shape, so its edge follows the curve exactly; the
    // rectangle takes in the top 28 pixels.
    p.drawPath(body.intersected([&] { QPainterPath tip; tip.addRect(QRectF(x - 30, y - 112, 60, 30)); return tip; }()));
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

// The light rim is a larger ellipse shifted down and painted first. It shows 0.3 ry below the
// hollow, while its top ends at 0.94 ry and stays hidden, so only the lower lip catches light.
void Crater(QPainter& p, QPointF c, double rx, double ry, QColor ground)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(ground, QColor(255, 200, 160), 0.35));
    p.drawEllipse(c + QPointF(0, ry * 0.18), rx * 1.08, ry * 1.12);
    // Darker at the top than at the bottom, as if the upper wall lay in shadow.
    QLinearGradient inside(0, c.y() - ry, 0, c.y() + ry);
    inside.setColorAt(0, Mix(ground, QColor(20, 5, 10), 0.55));
    inside.setColorAt(1, Mix(ground, QColor(20, 5, 10), 0.15));
    p.setBrush(inside);
    p.drawEllipse(c, rx, ry);
}

} // namespace

QImage DrawMoonscape()
{
    const int width = 1024, height = 768;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(4, 4, 16));   // every pixel defined, even under antialiased edges
    QPainter p(&image);
    Antialiased(p);
    Random random(163);
    const double horizon = 560;
    // The gradient spans the full height, not just to the horizon, so there is sky behind the
    // ridges wherever their outline dips.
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
    // Stars come before the planets and ridges, which then cover those that fall behind them.
    Stars(p, random, width, horizon, 420, 16);
    RingedPlanet(p, QPointF(270, 200), 105);
    SmallPlanet(p, QPointF(860, 120), 26);

    // Listed from far to near, since each ridge is filled to the bottom and covers the earlier
    // ones. The y values are pixels in this fixed 1024 x 768 picture.
    struct Layer { double y, rough; int points; QColor top, bottom; };
    const Layer layers[] = {
        {520, 40, 14, QColor(120, 52, 52), QColor(70, 26, 34)},
        {590, 34, 22, QColor(164, 70, 50), QColor(92, 34, 30)},
        {670, 26, 30, QColor(196, 90, 56), QColor(110, 40, 28)},
    };
    bool landed = false;
    for (const Layer& layer : layers) {
        // First true for the layer at 590, so the rocket goes in after the ridge at 520. The flag
        // stops the layer at 670 from drawing a second one.
        if (!landed && layer.y > 560) {
            Rocket(p, QPointF(880, 572));   // stands on the far ridge, behind the nearer ones
            landed = true;
        }
        const QPainterPath ridge = Ridge(random, width, height, layer.y, layer.rough, layer.points);
        // Begins at the highest level the ridge's deviation can reach, so the peaks get the
        // lightest colour.
        QLinearGradient g(0, layer.y - layer.rough, 0, height);
        g.setColorAt(0, layer.top);
        g.setColorAt(1, layer.bottom);
        p.setPen(QPen(Mix(layer.top, QColor(255, 190, 150), 0.45), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(ridge);
        const int craters = 4;
        for (int i = 0; i < craters; ++i) {
            const double x = random.Uniform(40, width - 40);
            const double y = layer.y + random.Uniform(30, 60);
            // Craters grow towards the viewer: the largest draw of 44 becomes 38 on the far layer
            // and 49 on the nearest. The flat 0.32 ratio makes them look seen at a slant.
            const double rx = random.Uniform(18, 44) * (layer.y / 600);
            Crater(p, QPointF(x, y), rx, rx * 0.32, Mix(layer.top, layer.bottom, 0.4));
        }
    }
    // Round boulders in the foreground, lit from the planet's side.
    for (int i = 0; i < 9; ++i) {
        // Centres go down to 760, so the lowest boulders are cut by the bottom edge and seem to
        // continue beyond it.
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

} // namespace artwork
