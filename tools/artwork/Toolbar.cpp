// The toolbar strip: 19 button images of 28 x 20 in button order, drawn pixel by pixel in a
// 16-colour palette of our own: the twelve note colours exactly, the button face, black, and a
// blue and a yellow for Stop, Make Up and About. The button face (192,192,192) is the strip's
// background.
#include "Paint.h"
#include "Pictures.h"

#include <QPainterPathStroker>

#include <climits>

namespace artwork {
namespace {

// The switch in DrawToolbarStrip has to match kButtons: six tools, twelve notes and the question
// mark make 19.
constexpr int kCell = 28, kCellHeight = 20, kButtons = 19;
const QColor kFace(192, 192, 192), kBlack(0, 0, 0), kWhite(255, 255, 255), kDark(64, 64, 64),
    kBlue(40, 100, 230), kYellow(255, 216, 0), kNavy(0, 0, 128), kRed(255, 0, 0),
    kPink(255, 128, 128), kGreen(0, 128, 0), kLime(128, 208, 0), kOrange(255, 128, 0);

// Black is entry 0 and the button face entry 1. White is left out of the note loop and added once
// afterwards; if one note is white, the table has 2 + 11 + 3 = 16 entries.
std::vector<QRgb> StripPalette()
{
    std::vector<QRgb> palette{qRgb(0, 0, 0), kFace.rgb()};
    for (int n = 0; n < kNotes; ++n)
        if (NoteColour(n) != kWhite)
            palette.push_back(NoteColour(n).rgb());
    palette.push_back(kWhite.rgb());
    palette.push_back(kBlue.rgb());
    palette.push_back(kYellow.rgb());
    return palette;
}

// Filled in `fill` with a one-pixel `edge` around it: crisp on a grey button face.
void Outlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& edge)
{
    QPainterPathStroker stroker;
    // The stroke lies half inside and half outside the path, so a width of 2 shows as one pixel of
    // edge once the fill has covered the inner half.
    stroker.setWidth(2.0);
    stroker.setJoinStyle(Qt::MiterJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawPath(stroker.createStroke(path).united(path));
    p.setBrush(fill);
    p.drawPath(path);
}

void Record(QPainter& p)
{
    QPainterPath disc;
    disc.addEllipse(QRectF(8, 3, 13, 13));
    // Highlights come after Outlined, here and in the other buttons, because it paints over the
    // whole shape.
    Outlined(p, disc, kRed, kDark);
    p.fillRect(QRect(11, 6, 3, 2), kPink);
    p.fillRect(QRect(11, 8, 1, 1), kPink);
}

void Play(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(9, 2);
    triangle.lineTo(22, 10);
    triangle.lineTo(9, 18);
    triangle.closeSubpath();
    Outlined(p, triangle, kGreen, kDark);
    p.fillRect(QRect(10, 5, 2, 10), kLime);
}

void Stop(QPainter& p)
{
    QPainterPath square;
    square.addRect(QRectF(9, 4, 11, 11));
    Outlined(p, square, kBlue, kNavy);
    p.fillRect(QRect(10, 5, 9, 1), kWhite);
    p.fillRect(QRect(10, 5, 1, 9), kWhite);
}

void Floppy(QPainter& p)
{
    QPainterPath body;
    body.moveTo(7, 2);
    body.lineTo(19, 2);
    body.lineTo(21, 4);
    body.lineTo(21, 17);
    body.lineTo(7, 17);
    body.closeSubpath();
    Outlined(p, body, kNavy, kBlack);
    p.fillRect(QRect(10, 2, 8, 5), kFace);  // the metal shutter
    p.fillRect(QRect(15, 3, 2, 3), kNavy);
    p.fillRect(QRect(9, 10, 10, 7), kWhite);  // the label
    p.fillRect(QRect(10, 12, 8, 1), kDark);
    p.fillRect(QRect(10, 14, 6, 1), kDark);
}

void LetterW(QPainter& p)
{
    QPainterPath w;
    w.moveTo(6, 4);
    w.lineTo(9.5, 16);
    w.lineTo(14, 8);
    w.lineTo(18.5, 16);
    w.lineTo(22, 4);
    // The W is an open line, and filling that would give triangles. Stroking turns it into an area
    // that Outlined can fill and edge.
    QPainterPathStroker stroker;
    stroker.setWidth(2.6);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::FlatCap);
    Outlined(p, stroker.createStroke(w), kBlue, kNavy);
}

void Printer(QPainter& p)
{
    p.setPen(Qt::NoPen);
    // Borders come from a black rectangle with one a pixel smaller on each side laid over it. The
    // order matters: the body hides the lower end of the paper going in, and the printed page then
    // breaks through the body's bottom edge.
    p.fillRect(QRect(9, 2, 10, 7), kBlack);
    p.fillRect(QRect(10, 3, 8, 6), kWhite);  // paper going in
    p.fillRect(QRect(5, 8, 18, 7), kBlack);
    p.fillRect(QRect(6, 9, 16, 5), kDark);  // the body
    p.fillRect(QRect(6, 9, 16, 1), kWhite);
    p.fillRect(QRect(19, 11, 2, 1), kLime);  // the light that says it is on
    p.fillRect(QRect(8, 14, 12, 5), kBlack);
    p.fillRect(QRect(9, 14, 10, 4), kWhite);  // the printed page
    p.fillRect(QRect(10, 15, 8, 1), kFace);
    p.fillRect(QRect(10, 16, 5, 1), kFace);
}

// An eighth note: a round head, a stem and a flag.
void NoteGlyph(QPainter& p, int note)
{
    QPainterPath glyph;
    // The head spans x 7 to 15 and the stem x 13 to 15, so the stem rises from the head's right
    // side.
    glyph.addEllipse(QRectF(7, 11, 8, 6));
    glyph.addRect(QRectF(13, 3, 2, 11));
    QPainterPath flag;
    flag.moveTo(13, 3);
    flag.lineTo(15, 3);
    flag.cubicTo(16, 6, 20, 6, 19, 11);
    flag.cubicTo(18, 8, 16, 8, 15, 7.5);
    flag.lineTo(13, 7.5);
    flag.closeSubpath();
    glyph = glyph.united(flag);
    Outlined(p, glyph, NoteColour(note), kBlack);
}

void Question(QPainter& p)
{
    QPainterPath mark;
    mark.moveTo(9.5, 7);
    mark.cubicTo(9.5, 1.5, 19, 1.5, 19, 6.5);
    mark.cubicTo(19, 9.5, 14.5, 10, 14.5, 13);
    QPainterPathStroker stroker;
    stroker.setWidth(3.2);
    // A flat end stops the hook at y 13, two pixels above the dot at 15, which is just room for
    // the one-pixel edges of both.
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shape = stroker.createStroke(mark);
    shape.addRect(QRectF(13, 15, 3, 3));
    Outlined(p, shape.simplified(), kYellow, kOrange);
}

// Compares squared distances in red, green and blue and ignores alpha. Dark grey (64,64,64) is 3 *
// 64 * 64 = 12288 from black and 3 * 128 * 128 = 49152 from the button face, so black wins of
// those two.
int NearestIndex(const std::vector<QRgb>& palette, QRgb c)
{
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                  db = qBlue(c) - qBlue(palette[i]);
        const int d = dr * dr + dg * dg + db * db;
        // On a tie the earlier entry stays, so a colour listed twice is always given its first
        // index.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

IndexedImage DrawToolbarStrip()
{
    QImage image(kCell * kButtons, kCellHeight, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter p(&image);
    // Smoothed edges would add in-between shades, and the palette step below would turn those into
    // stray pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int button = 0; button < kButtons; ++button) {
        p.save();
        // The clip is set before the move because it is given in strip coordinates. It keeps edges
        // and pointed corners from spilling into the next button.
        p.setClipRect(QRect(button * kCell, 0, kCell, kCellHeight));
        p.translate(button * kCell, 0);
        switch (button) {
        case 0: Record(p); break;
        case 1: Play(p); break;
        case 2: Stop(p); break;
        case 3: Floppy(p); break;
        case 4: LetterW(p); break;
        case 5: Printer(p); break;
        case 18: Question(p); break;
        // Buttons 6 to 17 stand for notes 0 to 11.
        default: NoteGlyph(p, button - 6); break;
        }
        // Undoes the clip and the move; otherwise the offsets would add up from button to button.
        p.restore();
    }
    p.end();

    IndexedImage strip;
    strip.width = image.width();
    strip.height = image.height();
    strip.table = StripPalette();
    strip.chosen = int(strip.table.size());
    // One byte for each pixel, row by row from the top: 532 * 20 = 10640 in all. Colours used for
    // drawing that the table lacks become their nearest entry here, and an index must fit in a
    // byte.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strip.pixels.push_back(std::uint8_t(NearestIndex(strip.table, image.pixel(x, y))));
    return strip;
}

}  // namespace artwork
