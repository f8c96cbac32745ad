// "Beetle with Balloons": a ladybird lifted off the garden fence by a bunch of balloons, one of
// them a teddy bear.
#include "Notes.h"
#include "Pictures.h"
#include "Shapes.h"

#include <cmath>

namespace {

// The ladybird holds the strings in a raised front leg. They run up together between the two
// lowest balloons and part above them; the strings of the outer balloons find their way between
// the inner two, so that no string passes behind another balloon.
constexpr QPointF kHand(156, 362);
constexpr QPointF kGather(150, 262);

// The order the painting follows: the shell first, then the two lowest balloons, the face and
// spots, the rest of the balloons and last the fence.
enum Rank { ShellRank, BearRank, YellowRank, FaceRank, EyeRank, BalloonRank, FenceRank = 20 };

struct Balloon {
    QPointF centre;
    double rx;
    double ry;
    int note;
};

QPainterPath BalloonShape(const Balloon& b)
{
    // Slightly narrower at the bottom, with its knot.
    QPainterPath p;
    const double cx = b.centre.x(), cy = b.centre.y(), rx = b.rx, ry = b.ry;
    p.moveTo(cx, cy - ry);
    p.cubicTo(cx + rx * 0.56, cy - ry, cx + rx, cy - ry * 0.55, cx + rx, cy - ry * 0.05);
    p.cubicTo(cx + rx, cy + ry * 0.55, cx + rx * 0.45, cy + ry, cx, cy + ry);
    p.cubicTo(cx - rx * 0.45, cy + ry, cx - rx, cy + ry * 0.55, cx - rx, cy - ry * 0.05);
    p.cubicTo(cx - rx, cy - ry * 0.55, cx - rx * 0.56, cy - ry, cx, cy - ry);
    p.closeSubpath();
    QPainterPath knot;
    knot.moveTo(cx, cy + ry - 2);
    knot.lineTo(cx + 5, cy + ry + 6);
    knot.lineTo(cx - 5, cy + ry + 6);
    knot.closeSubpath();
    return p.united(knot);
}

QPointF KnotOf(const Balloon& b) { return {b.centre.x(), b.centre.y() + b.ry + 6}; }

QPainterPath String(QPointF from, QPointF to, double sway)
{
    QPainterPath p;
    p.moveTo(from);
    const QPointF mid = Along(from, to, 0.5);
    p.quadTo(mid + QPointF(sway, 0), to);
    return p;
}

QPainterPath Glint(const Balloon& b)
{
    QPainterPath p;
    const QPointF c = b.centre;
    p.moveTo(c + QPointF(-b.rx * 0.62, -b.ry * 0.12));
    p.quadTo(c + QPointF(-b.rx * 0.6, -b.ry * 0.62), c + QPointF(-b.rx * 0.12, -b.ry * 0.72));
    return p;
}

void DrawFence(LineArt& art)
{
    for (int i = 0; i < 7; ++i) {
        const double left = 10 + i * (250.0 / 6.0);
        const double right = left + 30;
        const double mid = (left + right) / 2;
        QPainterPath picket;
        picket.moveTo(left, 456);
        picket.cubicTo(left, 444, mid - 10, 436, mid, 436);
        picket.cubicTo(mid + 10, 436, right, 444, right, 456);
        picket.lineTo(right, 516);
        picket.quadTo(right, 522, right - 6, 522);
        picket.lineTo(left + 6, 522);
        picket.quadTo(left, 522, left, 516);
        picket.closeSubpath();
        art.AddPiece(picket, Brown, FenceRank);
        // Wood grain: short strokes that stay clear of the picket's outline.
        QPainterPath grain;
        grain.moveTo(mid - 4, 470 + (i % 3) * 6);
        grain.quadTo(mid - 1, 480 + (i % 3) * 6, mid - 4, 492 + (i % 3) * 6);
        art.AddStroke(grain, 2.0);
    }
}

void DrawBalloons(LineArt& art)
{
    const Balloon bear{{114, 302}, 28, 28, Brown};
    const Balloon yellow{{186, 300}, 22, 28, LightYellow};
    struct Tied {
        Balloon balloon;
        QPointF via;  // where its string passes the inner balloons
    };
    const Tied others[] = {
        {{{36, 150}, 25, 30, LightGreen}, {}}, {{{80, 70}, 31, 36, Orange}, {84, 200}},
        {{{118, 180}, 24, 29, Pink}, {}},      {{{150, 48}, 33, 38, Red}, {150, 180}},
        {{{182, 180}, 24, 29, Purple}, {}},    {{{220, 70}, 31, 36, Teal}, {216, 200}},
        {{{258, 150}, 25, 30, Navy}, {}},
    };
    // Strings first, so that each balloon sits over the end of its own.
    for (const Tied& t : others) {
        if (t.via.isNull())
            art.AddStroke(String(kGather, KnotOf(t.balloon), 0), 2.0);
        else
            art.AddStroke(SmoothCurve({kGather, t.via, KnotOf(t.balloon)}), 2.0);
    }
    art.AddStroke(String(kGather, kHand, 0), 2.5);
    art.AddStroke(String(KnotOf(bear), kHand, 4), 2.0);
    art.AddStroke(String(KnotOf(yellow), kHand, -4), 2.0);

    for (const Tied& t : others) {
        art.AddPiece(BalloonShape(t.balloon), t.balloon.note, BalloonRank);
        art.AddStroke(Glint(t.balloon), 3.0);
    }
    art.AddPiece(BalloonShape(yellow), yellow.note, YellowRank);
    art.AddStroke(Glint(yellow), 3.0);

    // The teddy-bear balloon: round ears, a pale muzzle, button eyes and nose.
    const QPointF c = bear.centre;
    QPainterPath face = Circle(c, bear.rx)
                            .united(Circle(c + QPointF(-20, -22), 10))
                            .united(Circle(c + QPointF(20, -22), 10));
    QPainterPath knot;
    knot.moveTo(c.x(), c.y() + bear.ry - 2);
    knot.lineTo(c.x() + 5, c.y() + bear.ry + 6);
    knot.lineTo(c.x() - 5, c.y() + bear.ry + 6);
    knot.closeSubpath();
    art.AddPiece(face.united(knot), Brown, BearRank);
    for (double side : {-1.0, 1.0}) {
        QPainterPath ear;
        ear.moveTo(c + QPointF(side * 15, -19));
        ear.quadTo(c + QPointF(side * 22, -30), c + QPointF(side * 27, -19));
        art.AddStroke(ear, 2.5);
    }
    art.AddPiece(Ellipse(c + QPointF(-5, 10), 13, 10, 0), LightYellow, EyeRank);
    art.AddSolid(Circle(c + QPointF(-16, -6), 3.5));
    art.AddSolid(Circle(c + QPointF(6, -6), 3.5));
    art.AddSolid(Ellipse(c + QPointF(-5, 6), 4.5, 3.2, 0));
}

void DrawLadybird(LineArt& art)
{
    const QPointF shell(202, 428);
    const double rx = 60, ry = 54;
    // Legs peek out from under the shell; the front one on the left is raised to hold the strings.
    // A leg that reaches onto a picket ends on it, so that it never cuts the picket in two.
    const QPointF legs[][2] = {{{144, 426}, {127, 420}},
                               {{149, 456}, {140, 465}},
                               {{256, 402}, {272, 394}},
                               {{261, 424}, {278, 418}}};
    for (const auto& leg : legs) {
        QPainterPath p;
        p.moveTo(leg[0]);
        p.lineTo(leg[1]);
        art.AddStroke(p, 4.0);
    }
    QPainterPath arm;
    arm.moveTo(152, 400);
    arm.quadTo(140, 384, kHand.x(), kHand.y());
    art.AddStroke(arm, 4.0);
    art.AddSolid(Circle(kHand, 4.5));

    const QPointF head(202, 367);
    art.AddPiece(Circle(head, 28), DarkGrey, FaceRank);
    art.AddPiece(Circle(head + QPointF(-11.5, -12), 8), LightYellow, EyeRank);
    art.AddPiece(Circle(head + QPointF(11.5, -12), 8), LightYellow, EyeRank);
    art.AddSolid(Circle(head + QPointF(-9.5, -11), 2.6));
    art.AddSolid(Circle(head + QPointF(13.5, -11), 2.6));
    QPainterPath smile;
    smile.moveTo(head + QPointF(-7, -1));
    smile.quadTo(head + QPointF(0, 5), head + QPointF(7, -1));
    art.AddStroke(smile, 2.5);

    QPainterPath body;
    body.addEllipse(shell, rx, ry);
    QPainterPath leftSide, rightSide;
    leftSide.addRect(QRectF(shell.x() - rx - 4, shell.y() - ry - 4, rx + 4, 2 * ry + 8));
    rightSide.addRect(QRectF(shell.x(), shell.y() - ry - 4, rx + 4, 2 * ry + 8));
    art.AddPiece(body.intersected(leftSide), Red, ShellRank);
    art.AddPiece(body.intersected(rightSide), Red, ShellRank);
    const struct {
        double x, y, r;
    } spots[] = {{178, 388, 10}, {162, 432, 12}, {187, 460, 10},
                 {226, 388, 10}, {242, 432, 12}, {217, 460, 10}};
    for (const auto& s : spots)
        art.AddPiece(Circle({s.x, s.y}, s.r), DarkGrey, FaceRank);
}

}  // namespace

LineArt DrawBeetle()
{
    LineArt art(QSize(294, 536), 4.0);
    DrawFence(art);
    DrawBalloons(art);
    DrawLadybird(art);
    return art;
}

DrawingPlan BeetlePlan()
{
    DrawingPlan plan;
    plan.name = "Beetle with Balloons";
    plan.tableSize = 63;
    plan.smallestRegion = 60;
    plan.regionCount = 28;
    plan.firstRows = {{174, 406, Red}, {231, 407, Red}, {133, 308, Brown}, {175, 316, LightYellow}};
    plan.lastRow = {284, 464, Brown};
    plan.trailingRuns = {{Brown, 7}};
    return plan;
}
