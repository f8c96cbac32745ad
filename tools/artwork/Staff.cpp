// The treble staff: five grey lines and a clef on pure black (transparent), and the same staff
// with one note written as a coloured quarter note between middle C and B. Every black key is
// written as the sharp the toolbar and the status bar name it by: C# on C's ledger line with its
// sign, D# on D's place, and so on.
#include "Paint.h"
#include "Pictures.h"

#include <algorithm>

#include <QRadialGradient>

namespace artwork {
namespace {

constexpr int kWidth = 276, kHeight = 128;
constexpr double kSpace = 15, kBottomLine = 94, kLeft = 6, kRight = 270;
constexpr double kHeadX = 186;
const QColor kSkyMatte(12, 16, 44);
const QColor kLineGrey(168, 170, 184);

// Staff position: 0 is the bottom line (E), each step a line or a space.
double PositionY(int position) { return kBottomLine - position * kSpace / 2; }

enum class Accidental { None, Sharp };
struct Written {
    int position;
    Accidental accidental;
};
constexpr Written kWritten[kNotes] = {
    {-2, Accidental::None},  {-2, Accidental::Sharp}, {-1, Accidental::None},
    {-1, Accidental::Sharp}, {0, Accidental::None},   {1, Accidental::None},
    {1, Accidental::Sharp},  {2, Accidental::None},   {2, Accidental::Sharp},
    {3, Accidental::None},   {3, Accidental::Sharp},  {4, Accidental::None}};

// The clef as one pen stroke, in staff spaces with y upwards from the G line, which its
// spiral curls around.
QPainterPath TrebleClef(QPointF origin)
{
    auto P = [origin](double x, double y) {
        return QPointF(origin.x() + x * kSpace, origin.y() - y * kSpace);
    };
    QPainterPath path;
    path.moveTo(P(0.32, 0.42));
    path.cubicTo(P(0.05, 0.62), P(-0.32, 0.25), P(-0.05, -0.22));
    path.cubicTo(P(0.25, -0.62), P(0.95, -0.45), P(1.02, 0.12));
    path.cubicTo(P(1.08, 0.8), P(0.45, 1.3), P(-0.1, 1.22));
    path.cubicTo(P(-0.8, 1.1), P(-1.12, 0.35), P(-0.92, -0.3));
    path.cubicTo(P(-0.7, -1.05), P(0.25, -1.3), P(0.85, -0.95));
    path.cubicTo(P(1.25, -0.7), P(0.9, 0.35), P(0.45, 1.25));
    path.cubicTo(P(-0.15, 2.35), P(-0.45, 3.1), P(-0.1, 4.0));
    path.cubicTo(P(0.15, 4.6), P(0.7, 4.55), P(0.62, 3.9));
    path.cubicTo(P(0.55, 3.25), P(0.0, 2.9), P(-0.05, 2.4));
    path.lineTo(P(0.42, -2.0));
    path.cubicTo(P(0.5, -2.75), P(-0.25, -2.9), P(-0.55, -2.4));
    return path;
}

void DrawStaffLines(QPainter& p)
{
    p.setPen(QPen(kLineGrey, 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 5; ++line)
        p.drawLine(QPointF(kLeft, PositionY(line * 2)), QPointF(kRight, PositionY(line * 2)));
    // The bar lines that close the staff at both ends.
    p.drawLine(QPointF(kLeft, PositionY(0)), QPointF(kLeft, PositionY(8)));
    p.drawLine(QPointF(kRight, PositionY(0)), QPointF(kRight, PositionY(8)));
    const QColor clef(214, 214, 226);
    p.setPen(QPen(clef, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF origin(38, PositionY(2));
    p.drawPath(TrebleClef(origin));
    // The clef's heavy strokes: the outer left side of the bowl and the stroke that rises to the
    // top.
    auto P = [origin](double x, double y) {
        return QPointF(origin.x() + x * kSpace, origin.y() - y * kSpace);
    };
    QPainterPath heavy;
    heavy.moveTo(P(-0.2, 1.2));
    heavy.cubicTo(P(-0.8, 1.1), P(-1.12, 0.35), P(-0.92, -0.3));
    heavy.moveTo(P(1.0, -0.4));
    heavy.cubicTo(P(0.95, 0.3), P(0.5, 1.0), P(0.3, 1.5));
    p.setPen(QPen(clef, 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(heavy);
    p.setPen(Qt::NoPen);
    p.setBrush(clef);
    p.drawEllipse(QPointF(origin.x() - 0.3 * kSpace, origin.y() + 2.3 * kSpace), 0.36 * kSpace,
                  0.36 * kSpace);
}

// A sharp: two upright strokes and two rising bars. Below the staff (C#, on the ledger line) the
// strokes end early, so that the sign and its glow stay inside the picture.
QPainterPath Sharp(QPointF c)
{
    QPainterPath path;
    const double h = kSpace * 1.3, w = kSpace * 0.42;
    const double below = std::min(h, kHeight - 12 - c.y());
    for (double dx : {-w * 0.5, w * 0.5}) {
        path.moveTo(c.x() + dx, c.y() - h + (dx > 0 ? -2 : 2));
        path.lineTo(c.x() + dx, c.y() + below + (dx > 0 ? -2 : 2));
    }
    for (double dy : {-kSpace * 0.4, kSpace * 0.4}) {
        path.moveTo(c.x() - w * 1.2, c.y() + dy + 2.5);
        path.lineTo(c.x() + w * 1.2, c.y() + dy - 2.5);
    }
    return path;
}

void DrawNote(QPainter& p, int note)
{
    const Written& w = kWritten[note];
    const QColor colour = NoteColour(note);
    const QColor rim = Rim(colour);
    const double y = PositionY(w.position);
    const bool stemDown = w.position >= 4;

    if (w.position <= -2) {
        p.setPen(QPen(kLineGrey, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kHeadX - 15, PositionY(-2)), QPointF(kHeadX + 15, PositionY(-2)));
    }

    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 8.8, 6.3);
    QTransform tilt;
    tilt.translate(kHeadX, y);
    tilt.rotate(-22);
    head = tilt.map(head);
    QPainterPath stem;
    if (stemDown) {
        stem.moveTo(kHeadX - 7.9, y + 1.5);
        stem.lineTo(kHeadX - 7.9, y + 3.4 * kSpace);
    } else {
        stem.moveTo(kHeadX + 7.9, y - 1.5);
        stem.lineTo(kHeadX + 7.9, y - 3.4 * kSpace);
    }
    QPainterPath sign;
    if (w.accidental == Accidental::Sharp)
        sign = Sharp(QPointF(kHeadX - 26, y));

    QPainterPathStroker thin;
    thin.setWidth(3.0);
    thin.setCapStyle(Qt::RoundCap);
    thin.setJoinStyle(Qt::RoundJoin);
    const QPainterPath signOutline = thin.createStroke(sign);
    const QPainterPath all = head.united(thin.createStroke(stem)).united(signOutline);
    Glow(p, all, rim, 5, 0.7);

    p.setPen(QPen(rim, 1.4));
    QRadialGradient shine(QPointF(kHeadX - 3, y - 3), 11);
    shine.setColorAt(0, Mix(colour, Qt::white, 0.55));
    shine.setColorAt(0.6, colour);
    shine.setColorAt(1, Mix(colour, QColor(8, 8, 24), 0.2));
    p.setBrush(shine);
    p.drawPath(all);
}

}  // namespace

QImage DrawStaff(int note)
{
    QImage canvas = TransparentCanvas(kWidth, kHeight);
    QPainter p(&canvas);
    Antialiased(p);
    DrawStaffLines(p);
    if (note != kNoNote)
        DrawNote(p, note);
    p.end();
    return OnPureBlack(canvas, kSkyMatte, 0.05);
}

}  // namespace artwork
