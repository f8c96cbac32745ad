// The desktop icon follows the program icon (Icon.cpp): its design lives in the same 256-unit
// square, and each size maps it onto its own pixels. Straight edges (the stem, the outline, the
// tile's sides) land on whole pixels so that the small sizes stay sharp; only the large sizes get
// the glows, the sparkling stars and the shine, which a few pixels would turn into smudges.
#include "DesktopIcon.h"

#include "IconDesign.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

using namespace icon;

enum class Detail { Pixel, Plain, Rich };

// How one size is built, in its own pixels.
struct SizeRules {
    int size;
    int margin;     // clear border around the tile, as the theme's other icons leave
    double corner;  // the tile's corner radius; 3.5 px or more keeps the corner pixel clear
    int outline;    // the white line around the note
    int stem;       // the coloured width of the stem
    bool boldMoon;  // a fuller crescent, for sizes where the thin one would be a pixel wide
    bool pixelArt;  // the note without antialiasing: each pixel wholly in or out, no blur
    Detail detail;
};

constexpr SizeRules kRules[] = {
    {16, 0, 3.5, 1, 1, true, true, Detail::Pixel},   {24, 0, 5, 1, 2, true, false, Detail::Pixel},
    {32, 0, 6.5, 1, 2, false, false, Detail::Pixel}, {48, 2, 9, 2, 2, false, false, Detail::Plain},
    {64, 2, 12, 2, 3, false, false, Detail::Plain},  {128, 4, 24, 5, 5, false, false, Detail::Rich},
    {256, 8, 48, 9, 10, false, false, Detail::Rich},
};

constexpr bool RulesFollowTheSizes()
{
    if (std::size(kRules) != std::size(kDesktopIconSizes))
        return false;
    for (std::size_t i = 0; i < std::size(kRules); ++i)
        if (kRules[i].size != kDesktopIconSizes[i])
            return false;
    return true;
}
static_assert(RulesFollowTheSizes(), "one row of rules for each size of the theme, in order");

const SizeRules& RulesFor(int size)
{
    for (const SizeRules& r : kRules)
        if (r.size == size)
            return r;
    throw std::invalid_argument("no desktop icon of size " + std::to_string(size));
}

// From the design square to the pixels of the tile.
struct Grid {
    double origin, scale;
    double X(double u) const { return origin + u * scale; }
    QPointF At(double x, double y) const { return {X(x), X(y)}; }
    QPointF At(QPointF u) const { return At(u.x(), u.y()); }
    double Length(double u) const { return u * scale; }
    double Pixel(double u) const { return std::round(X(u)); }
};

QPainterPath Circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Tile(const SizeRules& rules)
{
    QPainterPath tile;
    const double side = rules.size - 2 * rules.margin;
    tile.addRoundedRect(QRectF(rules.margin, rules.margin, side, side), rules.corner, rules.corner);
    return tile;
}

void PaintSky(QPainter& p, const SizeRules& rules, const Grid& g, const QPainterPath& tile)
{
    QLinearGradient sky(0, g.X(0), 0, g.X(kDesignSize));
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyLow);
    p.fillPath(tile, sky);
    if (rules.detail == Detail::Rich) {
        // Moonlight on the sky around the crescent.
        QRadialGradient light(g.At(kMoonCentre), g.Length(120));
        light.setColorAt(0, WithAlpha(kMoon, 0.14));
        light.setColorAt(1, WithAlpha(kMoon, 0));
        p.fillPath(tile, light);
    }
}

// A light edge just inside the tile, brightest at the top, so that the dark tile stands out from
// a dark panel as well as from a light one.
void PaintRim(QPainter& p, const SizeRules& rules, const QPainterPath& tile)
{
    const double width = std::max(1.0, std::round(rules.size / 64.0));
    const double side = rules.size - 2 * rules.margin - 2 * width;
    const double corner = std::max(0.0, rules.corner - width);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rules.margin + width, rules.margin + width, side, side), corner,
                         corner);
    QLinearGradient rim(0, rules.margin, 0, rules.size - rules.margin);
    rim.setColorAt(0, QColor(170, 160, 255, 150));
    rim.setColorAt(1, QColor(150, 110, 220, 90));
    p.fillPath(tile.subtracted(inner), rim);
}

void PaintMoon(QPainter& p, const SizeRules& rules, const Grid& g)
{
    // The bold crescent: a larger disc, moved in from the tile's edge, and a bite further right.
    const bool bold = rules.boldMoon;
    const QPointF centre = kMoonCentre + (bold ? QPointF(4, 4) : QPointF());
    const QPointF bite = kBiteCentre + (bold ? QPointF(10, 0) : QPointF());
    const double radius = kMoonRadius + (bold ? 4 : 0);
    const QPainterPath moon = Circle(g.At(centre), g.Length(radius))
                                  .subtracted(Circle(g.At(bite), g.Length(kBiteRadius)));
    if (rules.detail == Detail::Rich)
        Glow(p, moon, kMoon, g.Length(10), 0.45);
    QLinearGradient shade(g.At(30, 40), g.At(90, 100));
    shade.setColorAt(0, rules.detail == Detail::Rich ? QColor(255, 248, 205) : kMoon);
    shade.setColorAt(1, rules.detail == Detail::Rich ? QColor(255, 218, 110) : kMoon);
    p.fillPath(moon, shade);
}

// A four-pointed twinkle with a soft halo.
void Sparkle(QPainter& p, QPointF at, double size)
{
    QRadialGradient halo(at, size * 1.6);
    halo.setColorAt(0, QColor(255, 255, 255, 120));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(Circle(at, size * 1.6), halo);
    QPainterPath star;
    const double a = size * 1.5, b = size * 0.18;
    star.moveTo(at.x(), at.y() - a);
    star.quadTo(at.x() + b, at.y() - b, at.x() + a, at.y());
    star.quadTo(at.x() + b, at.y() + b, at.x(), at.y() + a);
    star.quadTo(at.x() - b, at.y() + b, at.x() - a, at.y());
    star.quadTo(at.x() - b, at.y() - b, at.x(), at.y() - a);
    p.fillPath(star, QColor(255, 255, 255));
    p.fillPath(Circle(at, size * 0.35), QColor(255, 255, 255));
}

void PaintStars(QPainter& p, const SizeRules& rules, const Grid& g, const QPainterPath& note)
{
    for (QPointF star : kStars) {
        const QPointF at = g.At(star);
        switch (rules.detail) {
        case Detail::Pixel: {
            // One white pixel; at 32 px with a faint cross around it, as a twinkle.
            const QPointF pixel(std::floor(at.x()), std::floor(at.y()));
            if (rules.size >= 32)
                for (QPointF arm : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
                    p.fillRect(QRectF(pixel + arm, QSizeF(1, 1)), QColor(255, 255, 255, 90));
            p.fillRect(QRectF(pixel, QSizeF(1, 1)), QColor(255, 255, 255));
            break;
        }
        case Detail::Plain:
            p.fillPath(Circle(at, std::max(1.0, g.Length(kStarRadius + 1))), QColor(255, 255, 255));
            break;
        case Detail::Rich: Sparkle(p, at, g.Length(2 * kStarRadius)); break;
        }
    }
    if (rules.detail != Detail::Rich)
        return;
    // Far stars, faint and small, kept clear of the moon, the note and the tile's edge.
    Random random(0x6B656C756D69ull);
    const QPainterPath crowded =
        Circle(g.At(kMoonCentre), g.Length(kMoonRadius + 22)).united(Rounded(note, g.Length(14)));
    std::vector<QPointF> far;
    for (int tries = 0; far.size() < 14 && tries < 1000; ++tries) {
        const QPointF u(random.Uniform(18, 238), random.Uniform(14, 238));
        const double radius = g.Length(random.Uniform(1.6, 3.2));
        const int alpha = int(random.Uniform(110, 230));
        const QPointF at = g.At(u);
        if (crowded.contains(at))
            continue;
        bool crowds = false;
        for (QPointF star : kStars)
            crowds |= std::hypot(u.x() - star.x(), u.y() - star.y()) < 30;
        for (QPointF other : far)
            crowds |= std::hypot(u.x() - other.x(), u.y() - other.y()) < 24;
        if (crowds)
            continue;
        p.fillPath(Circle(at, radius), QColor(255, 250, 235, alpha));
        far.push_back(u);
    }
}

// The stem is whole pixels wide and centred where the program icon has it.
double StemLeft(const SizeRules& rules, const Grid& g)
{
    return std::round(g.X((kStemLeft + kStemRight) / 2) - rules.stem / 2.0);
}

// The coloured part of the note, which in the program icon is what its centred outline leaves
// inside; the head's right edge continues the stem's right edge.
QPainterPath NoteBody(const SizeRules& rules, const Grid& g)
{
    const double inset = kOutlineWidth / 2;
    const double left = StemLeft(rules, g);
    const double right = left + rules.stem;
    const double top = g.Pixel(kStemTop + inset);
    const double headLeft = std::round(right - g.Length(2 * (kHeadRadiusX - inset)));
    const double headTop = g.Pixel(kHeadCentre.y() - (kHeadRadiusY - inset));
    const double headBottom = g.Pixel(kHeadCentre.y() + (kHeadRadiusY - inset));
    QPainterPath body;
    body.addEllipse(QRectF(headLeft, headTop, right - headLeft, headBottom - headTop));
    body.addRect(QRectF(left, top, rules.stem, (headTop + headBottom) / 2 - top));
    // The flag leaves the top of the stem, swings out and curls back down to it: the program
    // icon's flag, taken in by the outline's half width.
    auto at = [&](double dx, double dy) {
        return QPointF(left + g.Length(dx), top + g.Length(dy));
    };
    QPainterPath flag;
    flag.moveTo(left, top);
    flag.cubicTo(at(26, 30), at(71, 35), at(60, 91));
    flag.cubicTo(at(49, 58), at(31, 47), QPointF(right, top + g.Length(43)));
    flag.lineTo(left, top + g.Length(43));
    flag.closeSubpath();
    return body.united(flag).simplified();
}

QBrush Rainbow(const Grid& g)
{
    QLinearGradient rainbow(g.At(kRainbowFrom), g.At(kRainbowTo));
    AddRainbowStops(rainbow);
    return rainbow;
}

void PaintNote(QPainter& p, const SizeRules& rules, const Grid& g, const QPainterPath& body)
{
    const QPainterPath outline = Rounded(body, rules.outline);
    if (rules.detail == Detail::Rich) {
        // A soft shadow on the sky lifts the note off the tile.
        const QPainterPath shadow = outline.translated(g.Length(4), g.Length(6));
        Glow(p, shadow, QColor(8, 6, 40), g.Length(6), 0.5);
        p.fillPath(shadow, QColor(8, 6, 40, 110));
    }
    p.fillPath(outline, QColor(255, 255, 255));
    p.fillPath(body, Rainbow(g));
    if (rules.detail == Detail::Pixel)
        return;

    // Light from the top left: a gleam on the head, and at the large sizes one down the stem.
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    p.translate(g.At(92, 184));
    p.rotate(-24);
    QRadialGradient gleam(QPointF(0, 0), g.Length(20));
    gleam.setColorAt(0, QColor(255, 255, 255, 200));
    gleam.setColorAt(1, QColor(255, 255, 255, 0));
    p.scale(1.0, 0.55);
    p.fillPath(Circle(QPointF(0, 0), g.Length(20)), gleam);
    p.restore();
    if (rules.detail == Detail::Rich) {
        QLinearGradient stripe(0, g.X(80), 0, g.X(170));
        stripe.setColorAt(0, QColor(255, 255, 255, 150));
        stripe.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(StemLeft(rules, g) + g.Length(2), g.X(80), g.Length(3), g.Length(90)),
                   stripe);
    }
}

}  // namespace

QImage DrawDesktopIcon(int size)
{
    const SizeRules& rules = RulesFor(size);
    const Grid g{double(rules.margin), (size - 2.0 * rules.margin) / kDesignSize};
    QImage canvas = TransparentCanvas(size, size);
    QPainter p(&canvas);
    Antialiased(p);
    p.setPen(Qt::NoPen);
    const QPainterPath tile = Tile(rules);
    const QPainterPath body = NoteBody(rules, g);
    PaintSky(p, rules, g, tile);
    p.setClipPath(tile);
    PaintStars(p, rules, g, body);
    PaintMoon(p, rules, g);
    p.setRenderHint(QPainter::Antialiasing, !rules.pixelArt);
    PaintNote(p, rules, g, body);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipping(false);
    PaintRim(p, rules, tile);
    p.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

QString DesktopIconPath(const QString& themeFolder, int size)
{
    return QString("%1/%2x%2/apps/kelumi.png").arg(themeFolder).arg(size);
}

}  // namespace artwork
