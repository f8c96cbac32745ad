// One octave of piano keys in a cherry-wood case. A marked key is painted in its note's colour,
// outlined in gold and crowned by a small gem in the same colour on the rail above it, so that
// even the white B and the dark grey C stand out. Nothing here is pure black: the keyboard is
// always drawn opaque, its black keys are at darkest RGB 1,1,1.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace artwork {
namespace {

constexpr int kWidth = 156, kHeight = 131;
constexpr double kKeysLeft = 8, kKeysRight = 148, kKeysTop = 17, kKeysBottom = 124;
constexpr double kWhiteWidth = (kKeysRight - kKeysLeft) / 7;
constexpr double kBlackWidth = 12, kBlackBottom = kKeysTop + 66;

// Position of each note among the keys: white keys by index 0..6, black keys by the white key
// boundary they sit on and a small offset, as on a real keyboard.
struct KeyPlace {
    bool black;
    double at;      // white: index; black: boundary (1 = between first and second white key)
    double offset;  // black keys only
};
constexpr KeyPlace kPlaces[kNotes] = {{false, 0, 0}, {true, 1, -1.5}, {false, 1, 0}, {true, 2, 1.5},
                                      {false, 2, 0}, {false, 3, 0},   {true, 4, -2}, {false, 4, 0},
                                      {true, 5, 0},  {false, 5, 0},   {true, 6, 2},  {false, 6, 0}};

QRectF KeyRect(int note)
{
    const KeyPlace& k = kPlaces[note];
    if (!k.black)
        return QRectF(kKeysLeft + k.at * kWhiteWidth + 0.5, kKeysTop, kWhiteWidth - 1,
                      kKeysBottom - kKeysTop);
    const double centre = kKeysLeft + k.at * kWhiteWidth + k.offset;
    return QRectF(centre - kBlackWidth / 2, kKeysTop, kBlackWidth, kBlackBottom - kKeysTop);
}

QPainterPath KeyPath(const QRectF& r, double radius)
{
    // Square at the top, where the key disappears under the rail; round at the front.
    QPainterPath path;
    path.moveTo(r.left(), r.top() - 2);
    path.lineTo(r.right(), r.top() - 2);
    path.lineTo(r.right(), r.bottom() - radius);
    path.quadTo(r.right(), r.bottom(), r.right() - radius, r.bottom());
    path.lineTo(r.left() + radius, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - radius);
    path.closeSubpath();
    return path;
}

void Case(QPainter& p)
{
    QLinearGradient wood(0, 0, 0, kHeight);
    wood.setColorAt(0, QColor(178, 64, 70));
    wood.setColorAt(0.12, QColor(140, 38, 50));
    wood.setColorAt(1, QColor(92, 22, 36));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), wood);
    p.setPen(QPen(QColor(214, 110, 110), 1));
    p.drawLine(QPointF(1.5, 1.5), QPointF(kWidth - 1.5, 1.5));
    // The bed the keys lie in, and a thin gold trim along the rail.
    p.fillRect(QRectF(kKeysLeft - 1.5, kKeysTop - 1, kKeysRight - kKeysLeft + 3,
                      kKeysBottom - kKeysTop + 3),
               QColor(46, 12, 20));
    p.setPen(QPen(QColor(236, 190, 92), 1.2));
    p.drawLine(QPointF(kKeysLeft - 1, kKeysTop - 2.5), QPointF(kKeysRight + 1, kKeysTop - 2.5));
}

void WhiteKey(QPainter& p, int note, const QColor* colour)
{
    const QRectF r = KeyRect(note);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    if (colour) {
        g.setColorAt(0, Mix(*colour, Qt::white, 0.35));
        g.setColorAt(0.45, *colour);
        // Light colours darken less, so that B's key stays white rather than turning grey.
        g.setColorAt(1, Mix(*colour, QColor(1, 1, 1), colour->lightnessF() > 0.8 ? 0.08 : 0.18));
    } else {
        g.setColorAt(0, QColor(232, 226, 214));
        g.setColorAt(0.1, QColor(255, 253, 246));
        g.setColorAt(1, QColor(238, 234, 224));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(KeyPath(r, 3));
    // A lighter front edge, as the keys' lips catch the light.
    p.setBrush(colour ? Mix(*colour, Qt::white, 0.5) : QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(r.left() + 1, r.bottom() - 4, r.width() - 2, 2.5), 1, 1);
}

void BlackKey(QPainter& p, int note, const QColor* colour)
{
    const QRectF r = KeyRect(note);
    const QColor base = colour ? *colour : QColor(1, 1, 1);
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, Mix(base, QColor(90, 90, 104), colour ? 0.25 : 1.0));
    g.setColorAt(0.35, base);
    g.setColorAt(1, Mix(base, QColor(40, 40, 48), colour ? 0.2 : 1.0));
    p.setPen(QPen(colour ? Mix(*colour, QColor(1, 1, 1), 0.4) : QColor(1, 1, 1), 1));
    p.setBrush(g);
    p.drawPath(KeyPath(r, 2));
    // The bevelled top of the key, lighter, and its front face.
    QLinearGradient top(0, r.top(), 0, r.bottom());
    top.setColorAt(0, colour ? Mix(*colour, Qt::white, 0.15) : QColor(34, 34, 42));
    top.setColorAt(1, colour ? Mix(*colour, Qt::white, 0.45) : QColor(88, 88, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    p.drawRoundedRect(QRectF(r.left() + 2, r.top(), r.width() - 4, r.height() - 6), 1.5, 1.5);
}

void Marker(QPainter& p, int note)
{
    const QRectF r = KeyRect(note);
    const QColor gold(255, 214, 70);
    QPainterPath outline = KeyPath(r.adjusted(-0.5, 0, 0.5, 0.5), 3);
    // The glow shines outwards only, so the whole key keeps its note colour.
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, kWidth, kHeight));
    p.save();
    p.setClipPath(outside.subtracted(outline));
    Glow(p, outline, gold, 4.0, 1.0);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);

    // The gem on the rail above the key.
    const QPointF c(r.center().x(), 7.5);
    const QColor colour = NoteColour(note);
    QRadialGradient halo(c, 8);
    halo.setColorAt(0, WithAlpha(QColor(255, 240, 160), 0.9));
    halo.setColorAt(1, WithAlpha(QColor(255, 240, 160), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 8, 7);
    QRadialGradient gem(c - QPointF(1.5, 1.5), 5.5);
    gem.setColorAt(0, Mix(colour, Qt::white, 0.6));
    gem.setColorAt(0.5, colour);
    gem.setColorAt(1, Mix(colour, QColor(1, 1, 1), 0.25));
    p.setPen(QPen(gold, 1.3));
    p.setBrush(gem);
    p.drawEllipse(c, 4.6, 4.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(c - QPointF(1.6, 1.7), 1.3, 1.1);
}

}  // namespace

QImage DrawKeyboard(int note)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(92, 22, 36));
    QPainter p(&image);
    Antialiased(p);
    Case(p);
    const QColor colour = note == kNoNote ? QColor() : NoteColour(note);
    for (int n = 0; n < kNotes; ++n)
        if (!kPlaces[n].black)
            WhiteKey(p, n, n == note ? &colour : nullptr);
    if (note != kNoNote && !kPlaces[note].black)
        Marker(p, note);
    // Soft shadow of the rail falling on the keys.
    QLinearGradient shadow(0, kKeysTop, 0, kKeysTop + 6);
    shadow.setColorAt(0, QColor(60, 20, 20, 90));
    shadow.setColorAt(1, QColor(60, 20, 20, 0));
    p.fillRect(QRectF(kKeysLeft, kKeysTop, kKeysRight - kKeysLeft, 6), shadow);
    for (int n = 0; n < kNotes; ++n)
        if (kPlaces[n].black)
            BlackKey(p, n, n == note ? &colour : nullptr);
    if (note != kNoNote && kPlaces[note].black)
        Marker(p, note);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace artwork
