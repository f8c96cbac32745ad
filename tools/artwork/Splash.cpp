// The title picture: the night sea of the backgrounds with our emblem, a ring of the twelve note
// colours around a golden note, above the name "Zanfora" in letters of the note colours.
#include "Paint.h"
#include "Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace artwork {
namespace {

constexpr int kWidth = 524, kHeight = 381;

// Every measure is a fraction of size. c is a reference point near the middle, not the centre of
// the head.
QPainterPath EighthNote(QPointF c, double size)
{
    QPainterPath note;
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), size * 0.34, size * 0.25);
    QTransform tilt;
    // The head is built around the origin because a transform applies its last step first: the
    // head turns about its own centre, right end up, and only then moves into place.
    tilt.translate(c.x() - size * 0.12, c.y() + size * 0.42);
    tilt.rotate(-20);
    note = tilt.map(head);
    note.addRect(QRectF(c.x() + size * 0.13, c.y() - size * 0.6, size * 0.1, size * 1.0));
    QPainterPath flag;
    flag.moveTo(c.x() + size * 0.13, c.y() - size * 0.6);
    flag.cubicTo(c.x() + size * 0.3, c.y() - size * 0.35, c.x() + size * 0.62, c.y() - size * 0.3,
                 c.x() + size * 0.5, c.y() + size * 0.15);
    flag.cubicTo(c.x() + size * 0.45, c.y() - size * 0.12, c.x() + size * 0.33, c.y() - size * 0.2,
                 c.x() + size * 0.23, c.y() - size * 0.22);
    flag.lineTo(c.x() + size * 0.13, c.y() - size * 0.22);
    flag.closeSubpath();
    return note.united(flag);
}

void Emblem(QPainter& p, QPointF c, double r)
{
    Glow(
        p,
        [&] {
            QPainterPath d;
            d.addEllipse(c, r, r);
            return d;
        }(),
        QColor(255, 230, 150), 14, 0.6);
    QRadialGradient disc(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    disc.setColorAt(0, QColor(60, 80, 170));
    disc.setColorAt(1, QColor(18, 22, 72));
    p.setPen(QPen(QColor(250, 214, 110), 3.5));
    p.setBrush(disc);
    p.drawEllipse(c, r, r);
    // The twelve notes around the rim, C at the top, in the order of the keyboard.
    for (int n = 0; n < kNotes; ++n) {
        // 30 degrees a note, clockwise from the top: note 0 is at -90 degrees, note 3 at 0, on the
        // right.
        const double a = (-90 + 30.0 * n) * M_PI / 180.0;
        // At 0.78 radii out, a bead of 0.12 ends at 0.9, inside the gold rim. Neighbours are about
        // 0.4 radii apart and 0.24 wide, so they don't touch.
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * (r * 0.78);
        const QColor colour = NoteColour(n);
        QRadialGradient bead(at - QPointF(2, 2), r * 0.16);
        bead.setColorAt(0, Mix(colour, Qt::white, 0.6));
        bead.setColorAt(0.6, colour);
        bead.setColorAt(1, Mix(colour, QColor(10, 10, 30), 0.2));
        p.setPen(QPen(Rim(colour), 1.5));
        p.setBrush(bead);
        p.drawEllipse(at, r * 0.12, r * 0.12);
    }
    const QPainterPath note = EighthNote(c + QPointF(-r * 0.12, -r * 0.08), r * 0.95);
    QLinearGradient gold(c.x(), c.y() - r * 0.6, c.x(), c.y() + r * 0.6);
    gold.setColorAt(0, QColor(255, 246, 190));
    gold.setColorAt(0.5, QColor(255, 206, 70));
    gold.setColorAt(1, QColor(224, 140, 30));
    p.setPen(QPen(QColor(255, 250, 230), 2));
    p.setBrush(gold);
    p.drawPath(note);
}

// The name, one letter at a time along a gentle smile-shaped arc, each letter in a note colour.
void Title(QPainter& p, QPointF centre)
{
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(84);
    const QString title = "Zanfora";
    // Indexes for NoteColour, one for each letter of the title; a longer title needs more entries,
    // or the loop reads past the end.
    const int colours[] = {7, 9, 10, 6, 4, 2, 3};
    const QFontMetricsF metrics(font);
    // Six pixels go between letters but not after the last, which makes 36 for seven letters. The
    // same 6 is added to x at the end of the loop.
    const double total = metrics.horizontalAdvance(title) + 6 * (title.size() - 1);
    double x = centre.x() - total / 2;
    for (int i = 0; i < title.size(); ++i) {
        const double advance = metrics.horizontalAdvance(title[i]);
        const double mid = x + advance / 2;
        // Runs from nearly -1 at the first letter to nearly 1 at the last, with 0 in the middle.
        // At 0.5 the lift is 12 pixels and the tilt 4.5 degrees.
        const double t = (mid - centre.x()) / (total / 2);
        const double lift = 16 * (1 - t * t);
        QPainterPath letter;
        letter.addText(0, 0, font, QString(title[i]));
        QTransform place;
        // Read from the last step to the first: the letter is centred on the origin, tilted about
        // the middle of its baseline, then moved to its place on the arc.
        place.translate(mid, centre.y() - lift);
        place.rotate(t * 9);
        place.translate(-advance / 2, 0);
        letter = place.map(letter);

        // Each letter is painted as shadow, white outline and fill, in that order.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(4, 6, 30, 150));
        p.drawPath(letter.translated(3, 5));
        const QColor colour = NoteColour(colours[i]);
        // A dark note colour is lightened first, so that the letter stands out from the night sea.
        const QColor lit = Mix(colour, Qt::white, colour.lightnessF() < 0.3 ? 0.3 : 0.0);
        QLinearGradient fill(0, centre.y() - 70, 0, centre.y());
        fill.setColorAt(0, Mix(lit, Qt::white, 0.5));
        fill.setColorAt(0.55, lit);
        fill.setColorAt(1, Mix(lit, QColor(10, 10, 40), 0.15));
        // Half of the 5 pixel line falls inside the letter and is covered by the fill, which
        // leaves a rim of 2.5 pixels outside.
        p.setPen(QPen(QColor(255, 255, 255), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(letter);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(letter);
        x += advance + 6;
    }
}

}  // namespace

QImage DrawSplash()
{
    // Drawn at 1048 x 762 and halved, which smooths the fine detail. The sea takes its sizes from
    // the doubled width, so waves and stars shrink with it.
    QImage image = DrawSeascape(kWidth * 2, kHeight * 2)
                       .scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    Antialiased(p);
    // Painted after the scaling, so the emblem's numbers are pixels of the finished picture: it
    // covers y from 38 to 166, above the title.
    Emblem(p, QPointF(kWidth / 2.0, 102), 64);
    Title(p, QPointF(kWidth / 2.0, 268));
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace artwork
