#pragma once
// Reduces a true-colour picture to an 8-bit one with a palette of its own: median cut in a
// perceptual space, refined by a few k-means rounds, optionally with error diffusion. Everything is
// ordered by colour value, never by address or hash order, so the same picture always gives the
// same palette and the same pixels.
#include <QImage>

#include <cstdint>
#include <vector>

namespace artwork {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> table;           // the colour table as written: exactly this many entries
    int chosen = 0;                    // leading entries the pixels may use; the rest is padding
    bool pureBlackAtZero = false;      // entry 0 is RGB 0,0,0 and only pure-black pixels use it
    std::vector<std::uint8_t> pixels;  // one index per pixel, top row first

    QRgb At(int x, int y) const { return table[pixels[static_cast<std::size_t>(y) * width + x]]; }
};

struct QuantiseOptions {
    int tableSize = 256;  // entries in the colour table
    int colours = 256;    // entries to choose (at most tableSize)
    // Pure black means "transparent" to the program: with this set it gets entry 0 and only the
    // pixels that are pure black use it. Without it no entry is pure black at all.
    bool keepPureBlack = false;
    float dither = 0.0f;  // strength of error diffusion, 0 for none
};

IndexedImage Quantise(const QImage& image, const QuantiseOptions& options);

// A picture drawn as `base` plus a local change (a marked key, a written note): pixels that equal
// `baseImage` keep base's indices, so the two pictures differ only where the drawing does; the
// changed pixels get `extraColours` new entries after base's chosen ones.
IndexedImage QuantiseVariant(const IndexedImage& base, const QImage& baseImage,
                             const QImage& variant, int extraColours, int tableSize);

}  // namespace artwork
