// The program's icon: a rainbow eighth note under a crescent moon on a night-blue tile, the same
// night as the backgrounds and the same colours as the notes.
#include "IconDesign.h"
#include "Pictures.h"

#include <QLinearGradient>

namespace artwork {

QImage DrawIcon()
{
    const int big =
        icon::kDesignSize;  // drawn large and reduced, so the small icon keeps smooth edges
    QImage canvas(big, big, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(icon::kSkyTop);
    QPainter p(&canvas);
    Antialiased(p);
    QLinearGradient sky(0, 0, 0, big);
    sky.setColorAt(0, icon::kSkyTop);
    sky.setColorAt(1, icon::kSkyLow);
    p.fillRect(canvas.rect(), sky);

    QPainterPath moon;
    moon.addEllipse(icon::kMoonCentre, icon::kMoonRadius, icon::kMoonRadius);
    QPainterPath bite;
    bite.addEllipse(icon::kBiteCentre, icon::kBiteRadius, icon::kBiteRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(icon::kMoon);
    p.drawPath(moon.subtracted(bite));
    p.setBrush(QColor(255, 255, 255));
    for (QPointF star : icon::kStars)
        p.drawEllipse(star, icon::kStarRadius, icon::kStarRadius);

    QPainterPath note;
    note.addEllipse(icon::kHeadCentre, icon::kHeadRadiusX, icon::kHeadRadiusY);
    note.addRect(QRectF(icon::kStemLeft, icon::kStemTop, icon::kStemRight - icon::kStemLeft, 134));
    QPainterPath flag;
    flag.moveTo(132, 64);
    flag.cubicTo(160, 96, 214, 100, 200, 170);
    flag.cubicTo(190, 130, 170, 122, 152, 118);
    flag.lineTo(132, 118);
    flag.closeSubpath();
    note = note.united(flag);
    QLinearGradient rainbow(icon::kRainbowFrom, icon::kRainbowTo);
    icon::AddRainbowStops(rainbow);
    p.setPen(QPen(QColor(255, 255, 255), icon::kOutlineWidth, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(rainbow);
    p.drawPath(note);
    p.end();
    return canvas.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace artwork
