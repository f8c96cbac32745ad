// The twelve note shapes, big and soft: each filled in its note's colour with a rounded light from
// the top left, a lighter rim and a glow in the same hue, on pure black (transparent).
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace artwork {
namespace {

// The tone of the night skies the shapes are shown on; their glows fade into it.
const QColor kSkyMatte(12, 16, 44);

// A regular polygon, or a star when an inner radius is given.
QPainterPath Polygon(QPointF centre, double radius, int corners, double startDegrees,
                     double innerRadius = 0)
{
    QPainterPath path;
    // A star takes twice the points, the odd ones on the inner radius: five corners give ten
    // points, 36 degrees apart.
    const int points = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double r = (innerRadius > 0 && i % 2 == 1) ? innerRadius : radius;
        // Since y grows downwards, -90 degrees is straight up and growing angles run clockwise.
        const double a = (startDegrees + 360.0 * i / points) * M_PI / 180.0;
        const QPointF at(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Ring(QPointF c)
{
    QPainterPath path;
    // Odd-even filling leaves the inner ellipse open. DrawShape also clips to this path, so the
    // shine stays out of the hole as well.
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(c, 200, 165);
    path.addEllipse(c, 135, 102);
    return path;
}

QPainterPath Drop(QPointF c)
{
    QPainterPath path;
    // The round part is centred 70 below the middle, so the drop reaches 70 + 145 = 215 down, just
    // as far as its tip reaches up.
    const double r = 145, cy = c.y() + 70;
    path.moveTo(c.x(), c.y() - 215);
    path.cubicTo(c.x() + 40, cy - 180, c.x() + r, cy - 110, c.x() + r, cy);
    // Starts at three o'clock, where the curve before it ended, and the negative sweep takes it
    // clockwise through the bottom to the left side.
    path.arcTo(QRectF(c.x() - r, cy - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(c.x() - r, cy - 110, c.x() - 40, cy - 180, c.x(), c.y() - 215);
    path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF c)
{
    QPainterPath path;
    path.addEllipse(c, 195, 195);
    return path;
}

QPainterPath Heart(QPointF c)
{
    QPainterPath path;
    const double x = c.x(), y = c.y();
    // Goes from the bottom tip up the left side, through the notch 130 above the middle, and down
    // the right side. The two halves mirror each other, so a changed number on one side needs its
    // twin changed too.
    path.moveTo(x, y + 200);
    path.cubicTo(x - 60, y + 140, x - 215, y + 50, x - 215, y - 70);
    path.cubicTo(x - 215, y - 160, x - 150, y - 205, x - 100, y - 205);
    path.cubicTo(x - 45, y - 205, x - 10, y - 175, x, y - 130);
    path.cubicTo(x + 10, y - 175, x + 45, y - 205, x + 100, y - 205);
    path.cubicTo(x + 150, y - 205, x + 215, y - 160, x + 215, y - 70);
    path.cubicTo(x + 215, y + 50, x + 60, y + 140, x, y + 200);
    path.closeSubpath();
    return path;
}

QPainterPath Sparkle(QPointF c)
{
    QPainterPath path;
    // a is the reach of the four points. k sets how near the curves between them come to the
    // middle: a smaller k makes the arms thinner.
    const double a = 215, k = 42;
    path.moveTo(c.x(), c.y() - a);
    path.cubicTo(c.x() + k * 0.4, c.y() - k * 1.6, c.x() + k * 1.6, c.y() - k * 0.4, c.x() + a,
                 c.y());
    path.cubicTo(c.x() + k * 1.6, c.y() + k * 0.4, c.x() + k * 0.4, c.y() + k * 1.6, c.x(),
                 c.y() + a);
    path.cubicTo(c.x() - k * 0.4, c.y() + k * 1.6, c.x() - k * 1.6, c.y() + k * 0.4, c.x() - a,
                 c.y());
    path.cubicTo(c.x() - k * 1.6, c.y() - k * 0.4, c.x() - k * 0.4, c.y() - k * 1.6, c.x(),
                 c.y() - a);
    path.closeSubpath();
    return path;
}

QPainterPath Diamond(QPointF c)
{
    QPainterPath d;
    d.moveTo(c.x(), c.y() - 205);
    d.lineTo(c.x() + 150, c.y());
    d.lineTo(c.x(), c.y() + 205);
    d.lineTo(c.x() - 150, c.y());
    d.closeSubpath();
    return Rounded(d, 16);
}

QPainterPath RoundedBox(QPointF c, double halfWidth, double halfHeight)
{
    QPainterPath r;
    r.addRoundedRect(QRectF(c.x() - halfWidth, c.y() - halfHeight, 2 * halfWidth, 2 * halfHeight),
                     34, 34);
    return r;
}

QPainterPath Crescent(QPointF c)
{
    QPainterPath moon;
    moon.addEllipse(c + QPointF(-20, 0), 190, 190);
    QPainterPath bite;
    // The cutting circle sits up and to the right and reaches past the moon's rim there, so the
    // crescent opens on that side. At its thickest, opposite the opening, it is about 140 wide.
    bite.addEllipse(c + QPointF(75, -55), 160, 160);
    return moon.subtracted(bite);
}

// Outlines stay within 215 of c, which on the 512 canvas leaves 41 pixels on each side for the rim
// and the glow. A larger shape would eat into that margin.
QPainterPath ShapePath(int note, QPointF c)
{
    switch (note) {
    case 0: return Ring(c);
    case 1: return Drop(c);
    case 2: return Circle(c);
    case 3: return Rounded(Polygon(c, 178, 8, 22.5), 16);
    // Five points reach farther up than down, so the star is moved 14 lower to look centred:
    // before rounding it spans 182 above to about 173 below.
    case 4: return Diamond(c);
    case 5: return Rounded(Polygon(c + QPointF(0, 14), 196, 5, -90, 82), 18);
    case 6: return RoundedBox(c, 205, 135);
    case 7: return Heart(c);
    case 8: return Sparkle(c);
    // The same for the triangle: without the shift it would span 200 above to 100 below, with it
    // 160 to 140.
    case 9: return Rounded(Polygon(c + QPointF(0, 40), 200, 3, -90), 24);
    case 10: return Crescent(c);
    // Takes note 11 and also any number outside 0 to 11.
    default: return RoundedBox(c, 180, 180);
    }
}

}  // namespace

QImage DrawShape(int note)
{
    const bool triangle = note == 9;
    const int width = triangle ? 484 : 512, height = triangle ? 460 : 512;
    const QPointF centre(width / 2.0, height / 2.0);
    const QPainterPath path = ShapePath(note, centre);
    const QColor colour = NoteColour(note);
    const QColor rim = Rim(colour);
    // Light and shine are placed as fractions of this box, so they follow the shape and not the
    // canvas. The pen's width is not part of it.
    const QRectF box = path.boundingRect();

    QImage canvas = TransparentCanvas(width, height);
    QPainter p(&canvas);
    Antialiased(p);
    // The glow goes first, so that the body covers the part of it that falls inside the outline.
    Glow(p, path, Mix(rim, colour, 0.3), 26, 0.9);

    QRadialGradient body(box.left() + box.width() * 0.34, box.top() + box.height() * 0.3,
                         std::max(box.width(), box.height()) * 0.85);
    body.setColorAt(0.0, Mix(colour, Qt::white, 0.55));
    body.setColorAt(0.45, colour);
    // Very light colours get less of the dark tone, so they don't turn grey: white has a lightness
    // of 1 and takes 0.2, pure red has 0.5 and takes 0.3.
    body.setColorAt(1.0, Mix(colour, QColor(8, 8, 24), colour.lightnessF() > 0.8 ? 0.2 : 0.3));
    p.setPen(QPen(rim, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPath(path);

    // A soft shine near the top left, clipped to the shape, like light on a sweet.
    p.save();
    p.setClipPath(path);
    const QPointF shine(box.left() + box.width() * 0.32, box.top() + box.height() * 0.26);
    const double radius = box.width() * 0.22;
    QRadialGradient gloss(QPointF(0, 0), radius);
    gloss.setColorAt(0, QColor(255, 255, 255, 150));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.translate(shine);
    // Scaling after the move keeps the centre in place and flattens the ellipse and its gradient
    // together, so the fade still ends exactly at the rim.
    p.scale(1.0, 0.72);  // a flattened round shine, fading to nothing at its rim
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.restore();
    p.end();
    return OnPureBlack(canvas, kSkyMatte, 0.1);
}

}  // namespace artwork
