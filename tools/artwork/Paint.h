#pragma once
// Small drawing helpers shared by the pictures: the note colours, colour mixing, a seeded random
// source, soft glows, and the step from a drawing with alpha to an opaque picture whose
// transparent parts are pure black.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>

namespace artwork {

constexpr int kNotes = 12;
extern const char* const kNoteNames[kNotes];  // file-name friendly: C, Cs, D, Ds, ...
QColor NoteColour(int note);

QColor Mix(const QColor& a, const QColor& b, double t);  // t = 0 gives a, 1 gives b
QColor WithAlpha(QColor c, double alpha);

// A lighter companion of a colour in the same hue, for rims and glows; it keeps navy, purple and
// dark grey readable on a night sky.
QColor Rim(const QColor& c);

// SplitMix64: small, fast and the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    double Uniform(double low = 0.0, double high = 1.0);

private:
    std::uint64_t m_state;
};

QImage TransparentCanvas(int width, int height);
void Antialiased(QPainter& painter);

// A soft halo around a shape: the path stroked many times, wide and faint to narrow.
void Glow(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius,
          double strength);

// The path grown by `radius` with round corners: soft versions of stars, triangles and squares.
QPainterPath Rounded(const QPainterPath& path, double radius);

// Composites a drawing with alpha over `matte` (the dark tone the picture will lie on), and makes
// every pixel whose alpha is below `cutoff` pure black, which the program shows as transparent.
QImage OnPureBlack(const QImage& drawing, const QColor& matte, double cutoff);

}  // namespace artwork
