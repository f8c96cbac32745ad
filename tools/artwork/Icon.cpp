// The program's icon: a rainbow eighth note under a crescent moon on a night-blue tile, the same
// night as the backgrounds and the same colours as the notes.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>

namespace artwork {

QImage DrawIcon()
{
    const int big = 256;   // drawn large and reduced, so the small icon keeps smooth edges
    QImage canvas(big, big, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(24, 30, 96));
    QPainter p(&canvas);
    Antialiased(p);
    QLinearGradient sky(0, 0, 0, big);
    sky.setColorAt(0, QColor(24, 30, 96));
    sky.setColorAt(1, QColor(70, 36, 120));
    p.fillRect(canvas.rect(), sky);

    QPainterPath moon;
    moon.addEllipse(QPointF(62, 62), 40, 40);
    QPainterPath bite;
    bite.addEllipse(QPointF(84, 48), 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    p.drawPath(moon.subtracted(bite));
    p.setBrush(QColor(255, 255, 255));
    for (QPointF star : {QPointF(200, 40), QPointF(224, 110), QPointF(130, 28)}) p.drawEllipse(star, 7, 7);

    QPainterPath note;
    note.addEllipse(QPointF(108, 196), 44, 34);
    note.addRect(QRectF(132, 64, 20, 134));
    QPainterPath flag;
    flag.moveTo(132, 64);
    flag.cubicTo(160, 96, 214, 100, 200, 170);
    flag.cubicTo(190, 130, 170, 122, 152, 118);
    flag.lineTo(132, 118);
    flag.closeSubpath();
    note = note.united(flag);
    QLinearGradient rainbow(60, 230, 210, 60);
    const int stops[] = {7, 9, 10, 6, 4, 2};
    for (int i = 0; i < 6; ++i) rainbow.setColorAt(i / 5.0, NoteColour(stops[i]));
    p.setPen(QPen(QColor(255, 255, 255), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(rainbow);
    p.drawPath(note);
    p.end();
    return canvas.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

} // namespace artwork
