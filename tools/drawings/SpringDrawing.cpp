// "Spring": daisies, blossoms and tulips in bloom, a butterfly, and ribbons swirling between them.
#include "Notes.h"
#include "Pictures.h"
#include "Shapes.h"

#include <QTransform>
#include <cmath>

namespace {

constexpr double kStemWidth = 18;

// The order the painting follows after its opening runs of leaves and petals.
enum Rank { LeafRank, PetalRank, CentreRank, BlossomRank, RibbonRank, BedRank, TulipRank = 20 };

// The petals start at 0.28 of the radius and the heart reaches 0.36, so the heart, added last,
// hides their pointed roots. With a radius of 76 that is 21.28 against 27.36. Lowering the heart
// below the petals' start would open a patch of background between them.
void DrawDaisy(LineArt& art, QPointF centre, double outer, int petals, double turn)
{
    for (int i = 0; i < petals; ++i)
        art.AddPiece(Petal(centre, turn + i * 360.0 / petals, outer * 0.28, outer, outer * 0.17),
                     LightYellow, PetalRank);
    art.AddPiece(Circle(centre, outer * 0.36), Orange, CentreRank);
}

// Each petal circle reaches exactly to the given size, since 0.55 + 0.45 = 1: for 62 its centre
// lies 34.1 out and its radius is 27.9. Neighbouring circles overlap, so each later petal covers
// part of an earlier one.
void DrawBlossom(LineArt& art, QPointF centre, double size, int petalNote, int heartNote)
{
    // Five round petals around a small heart.
    for (int i = 0; i < 5; ++i) {
        // Starts straight up, as y grows downwards, and steps 72 degrees at a time.
        const double a = (-90 + i * 72) * 3.14159265358979 / 180;
        art.AddPiece(Circle(centre + QPointF(std::cos(a), std::sin(a)) * size * 0.55, size * 0.45),
                     petalNote, BlossomRank);
    }
    // Must come last: the petals reach in to 0.1 of the size, and the heart's 0.3 covers their
    // inner ends.
    art.AddPiece(Circle(centre, size * 0.3), heartNote, BlossomRank);
}

// The centre c is not the middle of the flower: the front petal runs from 0.6 s below it to 0.8 s
// above. For s = 48 at y = 300 that is 328.8 up to 261.6, which hides the top of a stem starting
// at 330 with a round end 9 higher.
void DrawTulip(LineArt& art, QPointF c, double s, int note)
{
    // Two pointed side petals behind a round front petal.
    QPainterPath left;
    left.moveTo(c + QPointF(0, s * 0.55));
    left.cubicTo(c + QPointF(-s * 0.75, s * 0.5), c + QPointF(-s * 0.75, -s * 0.3),
                 c + QPointF(-s * 0.55, -s * 0.7));
    left.cubicTo(c + QPointF(-s * 0.3, -s * 0.4), c + QPointF(-s * 0.1, -s * 0.2),
                 c + QPointF(0, s * 0.1));
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(c + QPointF(0, s * 0.55));
    right.cubicTo(c + QPointF(s * 0.75, s * 0.5), c + QPointF(s * 0.75, -s * 0.3),
                  c + QPointF(s * 0.55, -s * 0.7));
    right.cubicTo(c + QPointF(s * 0.3, -s * 0.4), c + QPointF(s * 0.1, -s * 0.2),
                  c + QPointF(0, s * 0.1));
    right.closeSubpath();
    QPainterPath front;
    front.moveTo(c + QPointF(0, s * 0.6));
    front.cubicTo(c + QPointF(-s * 0.6, s * 0.6), c + QPointF(-s * 0.55, -s * 0.2),
                  c + QPointF(-s * 0.36, -s * 0.5));
    front.cubicTo(c + QPointF(-s * 0.24, -s * 0.7), c + QPointF(-s * 0.08, -s * 0.8),
                  c + QPointF(0, -s * 0.8));
    front.cubicTo(c + QPointF(s * 0.08, -s * 0.8), c + QPointF(s * 0.24, -s * 0.7),
                  c + QPointF(s * 0.36, -s * 0.5));
    front.cubicTo(c + QPointF(s * 0.55, -s * 0.2), c + QPointF(s * 0.6, s * 0.6),
                  c + QPointF(0, s * 0.6));
    front.closeSubpath();
    // The side petals go in first so that the front petal covers their inner parts and only their
    // outer parts show.
    art.AddPiece(left, note, TulipRank);
    art.AddPiece(right, note, TulipRank);
    art.AddPiece(front, note, TulipRank);
}

void DrawStem(LineArt& art, const std::vector<QPointF>& points, int note)
{
    // Stems share the leaves' rank. A leaf laid right across a stem afterwards splits it, so one
    // piece can show as several regions.
    art.AddPiece(Band(SmoothCurve(points), kStemWidth), note, LeafRank);
}

void DrawRibbon(LineArt& art, const std::vector<QPointF>& points, double width, double lobe,
                int noteA, int noteB, double phase = 0)
{
    // Lobes come back in order along the curve, so alternating by index gives neighbours different
    // notes whenever noteA and noteB differ.
    const std::vector<QPainterPath> lobes = TwistedRibbon(SmoothCurve(points), width, lobe, phase);
    for (size_t i = 0; i < lobes.size(); ++i)
        art.AddPiece(lobes[i], i % 2 == 0 ? noteA : noteB, RibbonRank);
}

// The butterfly is laid out around the origin in its own units, then scaled, tilted and moved to
// c, in that order. Pen widths are not scaled, so outlines and feelers keep their thickness at any
// s. A negative spotNote leaves the wing spots out.
void DrawButterfly(LineArt& art, QPointF c, double s, double tilt, int upperNote, int lowerNote,
                   int spotNote)
{
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(tilt);
    t.scale(s, s);
    // side is -1 or 1 and mirrors the x coordinates, so both wings of a pair come from one set of
    // numbers.
    auto wing = [&](double side, bool upper) {
        QPainterPath p;
        p.moveTo(side * 2, upper ? -2 : 2);
        if (upper)
            p.cubicTo(side * 14, -34, side * 46, -34, side * 42, -10);
        else
            p.cubicTo(side * 30, 4, side * 38, 30, side * 18, 30);
        p.cubicTo(upper ? side * 40 : side * 6, upper ? 2 : 30, side * 10, upper ? 4 : 12, side * 2,
                  upper ? -2 : 2);
        p.closeSubpath();
        return t.map(p);
    };
    for (double side : {-1.0, 1.0}) {
        // The lower wing goes in first, then the upper wing over it, then the spot on top; in
        // another order the upper wing would hide the spot.
        art.AddPiece(wing(side, false), lowerNote, BlossomRank);
        art.AddPiece(wing(side, true), upperNote, BlossomRank);
        if (spotNote >= 0)
            art.AddPiece(t.map(Circle({side * 24, -16}, 7)), spotNote, BlossomRank);
        QPainterPath feeler;
        feeler.moveTo(t.map(QPointF(side * 2, -18)));
        feeler.quadTo(t.map(QPointF(side * 6, -30)), t.map(QPointF(side * 12, -34)));
        // Feelers and their tips are a stroke and a solid, not pieces, so they carry no note.
        art.AddStroke(feeler, 2.5);
        art.AddSolid(t.map(Circle({side * 12.5, -34.5}, 2.6)));
    }
    // Added after both sides, since the wings begin only 2 units from the middle and the body, 4.5
    // to each side, covers where they start.
    art.AddPiece(t.map(Ellipse({0, 2}, 4.5, 19, 0)), DarkGrey, BlossomRank);
}

}  // namespace

// Pieces are added from back to front, so the order of calls decides what is seen. Each stem goes
// in before its flower, whose petals then hide the stem's upper end. Moving a shape or a call can
// split, join or hide regions, and the counts and points in SpringPlan must then be changed to
// match.
LineArt DrawSpring()
{
    LineArt art(QSize(824, 536), 4.0);

    // Ribbons at the back. The two over the flowers float free, and the one that winds through the
    // stems touches nothing but them, so no patch of the ground is ever shut in.
    DrawRibbon(art, {{34, 262}, {40, 150}, {90, 62}, {150, 32}, {192, 40}}, 34, 54, Pink, Purple);
    DrawRibbon(art, {{692, 36}, {744, 42}, {786, 92}, {798, 186}}, 34, 48, Pink, Purple);
    DrawRibbon(art,
               {{22, 318},
                {56, 382},
                {170, 405},
                {300, 388},
                {445, 360},
                {545, 385},
                {595, 385},
                {735, 410},
                {800, 380}},
               34, 74, LightGreen, Teal, 0.09);

    // The tall daisy on the left first: its stem and leaves open the painting.
    DrawStem(art, {{262, 150}, {232, 200}, {208, 270}, {182, 350}, {162, 430}, {156, 512}}, Green);
    art.AddPiece(Leaf({222, 266}, {104, 318}, 24, 6), Green, LeafRank);
    art.AddPiece(Leaf({171, 350}, {285, 330}, 22, -6), Green, LeafRank);
    art.AddPiece(Leaf({170, 460}, {62, 484}, 24, 6), Green, LeafRank);
    DrawDaisy(art, {270, 110}, 76, 13, -90);

    // The other flowers, left to right.
    DrawStem(art, {{445, 230}, {452, 330}, {440, 430}, {448, 510}}, Green);
    art.AddPiece(Leaf({440, 472}, {378, 440}, 18, 4), LightGreen, LeafRank);
    DrawBlossom(art, {445, 200}, 62, Pink, LightYellow);

    DrawStem(art, {{540, 330}, {545, 420}, {538, 510}}, Green);
    art.AddPiece(Leaf({534, 496}, {494, 468}, 12, 3), LightGreen, LeafRank);
    DrawTulip(art, {540, 300}, 48, Red);

    DrawStem(art, {{600, 130}, {585, 260}, {600, 400}, {590, 510}}, Green);
    art.AddPiece(Leaf({594, 300}, {660, 260}, 18, -4), LightGreen, LeafRank);
    art.AddPiece(Leaf({590, 460}, {640, 488}, 16, 4), LightGreen, LeafRank);
    DrawDaisy(art, {600, 100}, 74, 13, -80);

    DrawStem(art, {{730, 330}, {740, 420}, {732, 510}}, Green);
    art.AddPiece(Leaf({728, 476}, {676, 460}, 14, 4), LightGreen, LeafRank);
    art.AddPiece(Leaf({740, 490}, {796, 470}, 14, -4), LightGreen, LeafRank);
    DrawDaisy(art, {730, 295}, 70, 13, -95);

    DrawStem(art, {{300, 470}, {304, 512}}, Green);
    art.AddPiece(Leaf({306, 505}, {350, 480}, 12, -3), LightGreen, LeafRank);

    // Both butterflies come after the ribbons, stems and large flowers, so they lie on top
    // wherever they meet them.
    DrawButterfly(art, {436, 74}, 1.55, 10, Orange, Pink, LightYellow);
    DrawButterfly(art, {334, 256}, 1.2, -14, Purple, Teal, -1);

    // Little blossoms in the bed below.
    DrawBlossom(art, {228, 488}, 34, Purple, Orange);
    DrawBlossom(art, {385, 494}, 32, Navy, LightYellow);
    DrawBlossom(art, {664, 498}, 30, Orange, Red);
    DrawBlossom(art, {118, 175}, 30, Orange, Purple);
    DrawBlossom(art, {715, 165}, 28, Purple, LightYellow);

    // Added last of all, after its stem and the bed; the plan's last row is a point in this
    // tulip's front petal.
    DrawTulip(art, {301, 456}, 40, Red);
    return art;
}

// States what the painting of DrawSpring must look like, in figures that depend on the exact
// shapes and their order.
DrawingPlan SpringPlan()
{
    DrawingPlan plan;
    plan.name = "Spring";
    plan.tableSize = 256;
    plan.smallestRegion = 80;
    plan.regionCount = 141;
    // These four points open the painting and so are also the first four of the seven green
    // regions in the leading runs.
    plan.firstRows = {{229, 204, Green}, {192, 292, Green}, {159, 435, Green}, {137, 452, Green}};
    plan.lastRow = {301, 464, Red};
    // The 39 light yellow regions match three daisies of 13 petals each, so a change to a petal
    // count has to be made here too.
    plan.leadingRuns = {{Green, 7}, {LightGreen, 12}, {LightYellow, 39}};
    return plan;
}
