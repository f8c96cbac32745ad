#pragma once
// A line drawing built as a stack of closed pieces, each painted black with a white outline over
// whatever lies beneath, so a later piece hides what it covers and every visible part becomes a
// region of its own. Each piece carries the note its region takes in the finished picture and the
// rank of its colour run in the painting order. Open white strokes (strings, glints) and solid
// white marks add detail without making regions.
#include <QImage>
#include <QPainterPath>
#include <QSize>
#include <vector>

struct Piece {
    int note = 0;
    int rank = 0;
};

class LineArt {
public:
    LineArt(QSize size, double outlineWidth);

    int AddPiece(const QPainterPath& outline, int note, int rank);
    void AddStroke(const QPainterPath& line, double width);
    void AddSolid(const QPainterPath& area);

    QSize Size() const { return m_size; }
    const std::vector<Piece>& Pieces() const { return m_pieces; }

    // The antialiased drawing (grey levels, white outlines on black) and, per pixel, the index of
    // the piece that shows there (-1 for the ground).
    QImage RenderGrey() const;
    std::vector<int> RenderPieceMap() const;

private:
    enum class Kind { Piece, Stroke, Solid };
    struct Item {
        Kind kind;
        QPainterPath path;
        double width;
        int piece;
    };
    QSize m_size;
    double m_outlineWidth;
    std::vector<Item> m_items;
    std::vector<Piece> m_pieces;
};
