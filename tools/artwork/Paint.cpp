/*
 * Holds the note colours and the painting tools the drawings share. Glows are built by stacking
 * faint strokes, and OnPureBlack turns a transparent drawing into an opaque one in which black
 * marks what was cut away. Random is the one part that carries state from call to call, so the
 * order of its calls matters.
 */
#include "Paint.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace artwork {

const char* const kNoteNames[kNotes] = {"C",  "Cs", "D",  "Ds", "E",  "F",
                                        "Fs", "G",  "Gs", "A",  "As", "B"};

// `note` must be 0 to 11, in the order of kNoteNames. Callers test for kNoNote first, as
// DrawKeyboard does.
QColor NoteColour(int note)
{
    static const QRgb colours[kNotes] = {
        qRgb(64, 64, 64),    qRgb(128, 64, 0),  qRgb(0, 0, 128),     qRgb(80, 0, 128),
        qRgb(64, 128, 128),  qRgb(0, 128, 0),   qRgb(128, 208, 0),   qRgb(255, 0, 0),
        qRgb(255, 128, 128), qRgb(255, 128, 0), qRgb(255, 255, 128), qRgb(255, 255, 255)};
    return QColor(colours[note]);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor WithAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// Dark colours are lightened more: C's grey of 64 has lightness 0.25 and goes half way to white,
// to about 160.
QColor Rim(const QColor& c)
{
    const double lightness = c.lightnessF();
    return Mix(c, QColor(255, 255, 255), lightness < 0.3 ? 0.5 : 0.35);
}

std::uint64_t Random::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::Uniform(double low, double high)
{
    // The top 53 bits fit a double exactly, so the fraction runs from 0 up to but not including 1.
    return low + (high - low) * double(Next() >> 11) / double(1ull << 53);
}

QImage TransparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Antialiased(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void Glow(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius,
          double strength)
{
    const int rings = 24;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < rings; ++i) {
        // The strokes narrow from 2 * radius, so the path itself gets all 24 coats and the outer
        // edge just one. At strength 1 each coat has alpha 0.09, which builds up to about 0.9 on
        // the path.
        const double width = 2 * radius * (1.0 - double(i) / rings);
        QPen pen(WithAlpha(colour, strength / rings * 2.2), width, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPath(path);
    }
    painter.restore();
}

QPainterPath Rounded(const QPainterPath& path, double radius)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2 * radius);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path).united(path).simplified();
}

QImage OnPureBlack(const QImage& drawing, const QColor& matte, double cutoff)
{
    // Not premultiplied, because `over` multiplies by alpha itself.
    const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    const int limit = int(cutoff * 255);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a <= limit) {
                o[x] = qRgb(0, 0, 0);
                continue;
            }
            // Adding 127 rounds to the nearest: 200 over a matte of 100 at alpha 128 gives 38427 /
            // 255 = 150.
            auto over = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
            QRgb c = qRgb(over(qRed(in[x]), matte.red()), over(qGreen(in[x]), matte.green()),
                          over(qBlue(in[x]), matte.blue()));
            // Kept pixels are lifted off black, so 0,0,0 in the result means cut away.
            if ((c & 0xFFFFFF) == 0)
                c = qRgb(1, 1, 1);
            o[x] = c;
        }
    }
    return out;
}

}  // namespace artwork
