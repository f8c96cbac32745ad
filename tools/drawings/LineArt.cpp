/*
 * Keeps a drawing as one back-to-front list of shapes and paints that list on request in two ways.
 * The grey picture replays the whole list with antialiasing, while the piece map replays only the
 * closed pieces, unoutlined, to tell which one owns a pixel. Both follow the order of adding, so a
 * later piece wins in both. Rendering leaves the list unchanged.
 */
#include "LineArt.h"

#include <QPainter>

LineArt::LineArt(QSize size, double outlineWidth) : m_size(size), m_outlineWidth(outlineWidth) {}

int LineArt::AddPiece(const QPainterPath& outline, int note, int rank)
{
    // Note and rank are kept apart from the path; the returned index links them and is also what
    // the piece map reports.
    m_pieces.push_back({note, rank});
    const int index = static_cast<int>(m_pieces.size()) - 1;
    m_items.push_back({Kind::Piece, outline, m_outlineWidth, index});
    return index;
}

void LineArt::AddStroke(const QPainterPath& line, double width)
{
    m_items.push_back({Kind::Stroke, line, width, -1});
}

void LineArt::AddSolid(const QPainterPath& area) { m_items.push_back({Kind::Solid, area, 0, -1}); }

QImage LineArt::RenderGrey() const
{
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Item& item : m_items) {
        QPen pen(Qt::white, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (item.kind) {
        case Kind::Piece:
            // The fill must come first: the pen is centred on the path, so filling afterwards
            // would cover the inner half of the outline.
            painter.fillPath(item.path, Qt::black);
            painter.strokePath(item.path, pen);
            break;
        case Kind::Stroke: painter.strokePath(item.path, pen); break;
        case Kind::Solid: painter.fillPath(item.path, Qt::white); break;
        }
    }
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

std::vector<int> LineArt::RenderPieceMap() const
{
    // Piece index + 1 in the pixel value; no antialiasing, so every value is exact.
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Item& item : m_items) {
        if (item.kind == Kind::Piece)
            painter.fillPath(item.path,
                             QColor::fromRgb(0xFF000000u | static_cast<QRgb>(item.piece + 1)));
    }
    painter.end();
    std::vector<int> map(static_cast<size_t>(m_size.width()) * m_size.height());
    // Taking 1 off again turns the ground's 0 into -1 and the first piece's 1 into index 0.
    for (int y = 0; y < m_size.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < m_size.width(); ++x)
            map[static_cast<size_t>(y) * m_size.width() + x] =
                static_cast<int>(row[x] & 0xFFFFFF) - 1;
    }
    return map;
}
