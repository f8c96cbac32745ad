// The night sea: a starry sky, the full moon and its golden path on the water, a little boat on
// the horizon and rows of waves along the bottom. Near-black at its darkest, never pure black,
// since the program draws it opaque.
#include "NightSky.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace artwork {
namespace {

// Paints from the back forwards: halo, disc, then patches. It leaves the painter without a pen, so
// a caller that draws lines afterwards has to set its own.
void Moon(QPainter& p, QPointF centre, double radius, Random& random)
{
    // The gradient ends at the same 3.4 radii as the ellipse and has no opacity left there, so the
    // halo shows no edge against the sky.
    QRadialGradient halo(centre, radius * 3.4);
    halo.setColorAt(0.0, QColor(255, 245, 200, 120));
    halo.setColorAt(0.35, QColor(200, 210, 255, 40));
    halo.setColorAt(1.0, QColor(120, 140, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * 3.4, radius * 3.4);

    // The light is centred up and to the left of the disc's middle, which makes the flat circle
    // look round. The far rim lies about 1.53 radii from that point, beyond the gradient's 1.4,
    // and so takes the last colour.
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
    // Offsets from the centre in moon radii. The farthest is about 0.54 out, and with the largest
    // patch of 0.24 it reaches 0.78, well within the disc.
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
    // Lifts the clip; without this everything DrawSeascape paints later would be confined to the
    // moon's disc.
    p.restore();
}

// A little boat with two sails far out on the horizon, lit by the moon.
void SailingBoat(QPainter& p, QPointF waterline, double s)
{
    // The boat sits 2 * s below the given line and its hull goes 2 * s deeper still, so it stands
    // in the water instead of on the horizon.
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
    // The mast comes first, so that the hull painted later covers its foot.
    p.setPen(QPen(QColor(230, 220, 200), 1.6 * s));
    p.drawLine(QPointF(x, y - 68 * s), QPointF(x, y - 9 * s));
    p.setPen(Qt::NoPen);
    // Runs from right to left: the warm light falls on the side facing the moon, which
    // DrawSeascape places to the right of the boat.
    QLinearGradient sail(x + 30 * s, 0, x - 30 * s, 0);
    sail.setColorAt(0, QColor(255, 246, 220));
    sail.setColorAt(1, QColor(176, 176, 214));
    p.setBrush(sail);
    p.drawPath(mainSail);
    p.drawPath(foreSail);
    p.setBrush(QColor(170, 60, 70));
    p.drawPath(hull);
    p.setBrush(QColor(255, 214, 90));
    p.drawPolygon(QPolygonF(
        {QPointF(x, y - 68 * s), QPointF(x + 12 * s, y - 64 * s), QPointF(x, y - 60 * s)}));
}

// One row of waves: rounded crests that curl slightly, a light edge along the top and foam dots.
void WaveRow(QPainter& p, Random& random, int width, double baseY, double height, double wavelength,
             QColor deep, QColor light, double phase)
{
    QPainterPath wave;
    wave.moveTo(-wavelength, baseY + height);
    // One extra crest makes up for the start a wavelength left of the picture, one for the
    // fraction int() drops, and one for the shift by phase. A width of 1024 with a wavelength of
    // 90 gives 11 + 3 = 14.
    const int crests = int(width / wavelength) + 3;
    for (int i = 0; i < crests; ++i) {
        // The phase must stay below one wavelength, or the first crest would begin inside the
        // picture and leave a slanted edge in view.
        const double x0 = -wavelength + i * wavelength + phase;
        wave.lineTo(x0, baseY);
        // The crest takes 78 percent of the wavelength to rise and round over and only the last 22
        // percent to drop, so it leans to the right.
        wave.cubicTo(x0 + wavelength * 0.25, baseY - height * 0.9, x0 + wavelength * 0.6,
                     baseY - height * 1.0, x0 + wavelength * 0.78, baseY - height * 0.55);
        wave.cubicTo(x0 + wavelength * 0.82, baseY - height * 0.3, x0 + wavelength * 0.9,
                     baseY - height * 0.05, x0 + wavelength, baseY);
    }
    // The body goes six heights down, so that its stroked bottom edge ends up under the next row
    // or below the picture.
    wave.lineTo(width + wavelength, baseY + height * 6);
    wave.lineTo(-wavelength, baseY + height * 6);
    wave.closeSubpath();

    QLinearGradient body(0, baseY - height, 0, baseY + height * 2.5);
    body.setColorAt(0, light);
    body.setColorAt(0.35, Mix(light, deep, 0.6));
    body.setColorAt(1, deep);
    // Low rows would get a hairline from 9 percent of their height, hence the floor: a height of
    // 12 gives 1.5, a height of 34 gives 3.06.
    p.setPen(QPen(Mix(light, Qt::white, 0.35), std::max(1.5, height * 0.09), Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPath(wave);

    p.setPen(Qt::NoPen);
    for (int i = 0; i < crests; ++i) {
        const double x0 = -wavelength + i * wavelength + phase;
        for (int k = 0; k < 3; ++k) {
            // Three dots run down the front of each crest, each smaller and fainter than the one
            // before: radii of 0.105, 0.07 and 0.035 heights, with alpha 0.75, 0.55 and 0.35.
            const double t = 0.45 + 0.12 * k;
            const QPointF at(x0 + wavelength * t,
                             baseY - height * (0.95 - 0.15 * k) + random.Uniform(-1, 1));
            p.setBrush(WithAlpha(QColor(235, 245, 255), 0.75 - 0.2 * k));
            p.drawEllipse(at, height * 0.07 * (3 - k) / 2, height * 0.07 * (3 - k) / 2);
        }
    }
}

}  // namespace

QImage DrawSeascape(int width, int height)
{
    // Sizes below are meant for a picture 1024 wide and grow with the width alone; places are
    // fractions of the width or height.
    const double s = width / 1024.0;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(4, 4, 16));  // every pixel defined, even under antialiased edges
    QPainter p(&image);
    Antialiased(p);
    // Stars, moon, light path and waves all draw from this one object in turn, so an added or
    // removed draw changes everything that comes after it.
    Random random(148);
    const double horizon = height * 0.66;
    Sky(p, width, horizon, QColor(5, 6, 26), QColor(14, 22, 66), QColor(52, 56, 120));
    // The first count follows the area through s * s, with 60 as its base; at a width of 1024 it
    // is 320.
    Stars(p, random, width, horizon, int(260 * s * s + 60), int(14 * s + 2));
    const QPointF moonAt(width * 0.78, height * 0.2);
    Moon(p, moonAt, 64 * s, random);

    QLinearGradient sea(0, horizon, 0, height);
    sea.setColorAt(0, QColor(30, 42, 104));
    sea.setColorAt(1, QColor(8, 16, 54));
    p.fillRect(QRectF(0, horizon, width, height - horizon), sea);

    // The moon's path of light on the water: golden streaks, widening towards the viewer.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // t is both the distance from the horizon and the nearness to the viewer: from 0 to 1 the
        // spread grows from 8 to 78 and the greatest length from 10 to 56, both times s, while
        // alpha falls from 0.75 to 0.3.
        const double t = random.Uniform();
        const double y = horizon + 3 + t * (height - horizon) * 0.5;
        const double spread = (8 + t * 70) * s;
        const double x = moonAt.x() + random.Uniform(-spread, spread);
        const double len = (10 + t * 46) * s * random.Uniform(0.5, 1.0);
        p.setBrush(WithAlpha(QColor(255, 232, 160), 0.75 * (1 - t * 0.6)));
        p.drawRoundedRect(QRectF(x - len / 2, y, len, 2.4 * s + 0.6), 1.2, 1.2);
    }
    SailingBoat(p, QPointF(width * 0.065, horizon), s);
    p.setPen(QPen(WithAlpha(QColor(150, 170, 230), 0.7), 1.2 * s));
    p.drawLine(QPointF(0, horizon), QPointF(width, horizon));

    // y is a fraction of the picture's height, while h and wavelength are pixels at a width of
    // 1024.
    struct Row {
        double y, h, wavelength;
        QColor deep, light;
    };
    const Row rows[] = {
        {0.77, 12, 90, QColor(16, 34, 96), QColor(70, 110, 190)},
        {0.84, 18, 130, QColor(12, 30, 88), QColor(64, 116, 200)},
        {0.915, 26, 180, QColor(8, 24, 76), QColor(58, 120, 210)},
        {0.985, 34, 240, QColor(5, 18, 62), QColor(50, 124, 218)},
    };
    double phase = 0;
    // From far to near, since each row covers the lower part of the one before it.
    for (const Row& row : rows) {
        // The shifts of 57, 114, 171 and 228 keep the crests of the rows from lining up, and each
        // stays below its row's wavelength of 90, 130, 180 and 240, as WaveRow needs.
        phase += 57 * s;
        WaveRow(p, random, width, height * row.y, row.h * s, row.wavelength * s, row.deep,
                row.light, phase);
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace artwork
