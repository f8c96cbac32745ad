/*
 * Turns a picture into palette indices by first choosing colours and then mapping pixels to them.
 * Quantise reads the pixels, counts distinct colours into weighted entries, lets ChoosePalette cut
 * and refine them, and maps each pixel to its nearest entry, with or without dithering.
 * QuantiseVariant starts from a finished result, appends colours for the changed pixels only and
 * remaps just those. In both, the table must hold its chosen colours before the Lab list is built
 * from it, and padding comes last so that no pixel can point at it.
 */
#include "Quantiser.h"

#include "Oklab.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace artwork {
namespace {

// One distinct colour with its position in Lab space and its damped pixel count. Boxes refer to
// ranges of these, so sorting moves whole entries.
struct Entry {
    QRgb colour;
    Lab lab;
    double weight;
};

// Forcing alpha to 255 makes pixels that differ only in alpha the same map key and the same colour
// in comparisons.
QRgb Opaque(QRgb c) { return c | 0xFF000000u; }
bool IsPureBlack(QRgb c) { return (c & 0x00FFFFFFu) == 0; }

float Axis(const Lab& p, int axis) { return axis == 0 ? p.L : axis == 1 ? p.a : p.b; }

// Distinct colours with their counts, in colour order. Counts are damped so that a wide sky does
// not crowd out the small bright things a child looks at (stars, the moon, a marked key).
std::vector<Entry> Histogram(const std::vector<QRgb>& pixels)
{
    // An ordered map, so the entries come out by colour value and later ties resolve the same way
    // on each run.
    std::map<QRgb, int> counts;
    for (QRgb c : pixels)
        ++counts[c];
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    // The square root turns a hundredfold difference into a tenfold one: 10000 pixels weigh 100,
    // 100 pixels weigh 10.
    for (const auto& [colour, count] : counts)
        entries.push_back({colour, ToLab(colour), std::sqrt(double(count))});
    return entries;
}

// A half-open range of the entry vector. The boxes together cover the vector without overlap, and
// error is the weighted squared distance of the range's colours from their mean.
struct Box {
    std::size_t begin, end;
    double error;
};

// The range must not be empty: the weights are at least 1, so only an empty range would divide by
// zero.
Lab Mean(const std::vector<Entry>& e, std::size_t begin, std::size_t end)
{
    double w = 0, L = 0, a = 0, b = 0;
    for (std::size_t i = begin; i < end; ++i) {
        w += e[i].weight;
        L += e[i].weight * e[i].lab.L;
        a += e[i].weight * e[i].lab.a;
        b += e[i].weight * e[i].lab.b;
    }
    return {float(L / w), float(a / w), float(b / w)};
}

double Error(const std::vector<Entry>& e, std::size_t begin, std::size_t end)
{
    const Lab m = Mean(e, begin, end);
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += e[i].weight * Distance2(e[i].lab, m);
    return sum;
}

// Needs a box of at least two entries. It sorts only that box's range, so the ranges of the other
// boxes stay valid; the lower part replaces the box and the upper part is appended.
void Split(std::vector<Entry>& e, std::vector<Box>& boxes, std::size_t which)
{
    // A copy, because the slot is overwritten below and push_back may move the vector.
    const Box box = boxes[which];
    const Lab m = Mean(e, box.begin, box.end);
    double spread[3] = {0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            const double d = Axis(e[i].lab, axis) - Axis(m, axis);
            spread[axis] += e[i].weight * d * d;
        }
    const int axis = int(std::max_element(spread, spread + 3) - spread);
    // The colour breaks ties. Colours are distinct, so the order is total and does not depend on
    // how std::sort treats equal elements.
    std::sort(e.begin() + box.begin, e.begin() + box.end, [axis](const Entry& p, const Entry& q) {
        const float pa = Axis(p.lab, axis), qa = Axis(q.lab, axis);
        return pa != qa ? pa < qa : p.colour < q.colour;
    });
    double total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
        total += e[i].weight;
    // Cuts where the running weight reaches half, but leaves at least one entry on each side.
    // Weights 5, 1, 1 cut after the first (5 >= 3.5); weights 1, 1, 4 never reach 3 before the
    // loop ends, so the cut falls before the last.
    double running = 0;
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        running += e[i].weight;
        cut = i + 1;
        if (running >= total / 2)
            break;
    }
    boxes[which] = {box.begin, cut, Error(e, box.begin, cut)};
    boxes.push_back({cut, box.end, Error(e, cut, box.end)});
}

// The strict comparison gives ties to the lowest index. Passing first = 1 keeps the reserved black
// entry out of the search.
std::size_t Nearest(const std::vector<Lab>& centres, const Lab& p, std::size_t first = 0)
{
    std::size_t best = first;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = first; i < centres.size(); ++i) {
        const float d = Distance2(centres[i], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Median cut to `count` boxes, then Lloyd rounds over the distinct colours.
std::vector<QRgb> ChoosePalette(std::vector<Entry> entries, int count)
{
    if (entries.empty())
        return {};
    // With few enough colours each gets its own entry, without the rounding of a trip through Lab.
    if (int(entries.size()) <= count) {
        std::vector<QRgb> exact;
        for (const Entry& e : entries)
            exact.push_back(e.colour);
        return exact;
    }
    std::vector<Box> boxes{{0, entries.size(), Error(entries, 0, entries.size())}};
    while (int(boxes.size()) < count) {
        // The size stands for "nothing left to split". Single-colour boxes and boxes without error
        // are passed over, so the palette may end up smaller than count.
        std::size_t worst = boxes.size();
        double worstError = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && boxes[i].error > worstError) {
                worstError = boxes[i].error;
                worst = i;
            }
        if (worst == boxes.size())
            break;
        Split(entries, boxes, worst);
    }
    std::vector<Lab> centres;
    for (const Box& b : boxes)
        centres.push_back(Mean(entries, b.begin, b.end));
    // Each round assigns the entries to their nearest centre, then moves the centres to the
    // weighted mean of what they received. A centre that received nothing stays where it is, which
    // also avoids dividing by zero.
    for (int round = 0; round < 6; ++round) {
        std::vector<double> w(centres.size()), L(centres.size()), a(centres.size()),
            bb(centres.size());
        for (const Entry& e : entries) {
            const std::size_t k = Nearest(centres, e.lab);
            w[k] += e.weight;
            L[k] += e.weight * e.lab.L;
            a[k] += e.weight * e.lab.a;
            bb[k] += e.weight * e.lab.b;
        }
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (w[k] > 0)
                centres[k] = {float(L[k] / w[k]), float(a[k] / w[k]), float(bb[k] / w[k])};
    }
    std::vector<QRgb> palette;
    for (const Lab& c : centres)
        palette.push_back(FromLab(c));
    return palette;
}

// Pure black is reserved for transparency: a chosen colour that rounds to it becomes 1,1,1.
QRgb NeverPureBlack(QRgb c) { return IsPureBlack(c) ? qRgb(1, 1, 1) : Opaque(c); }

// Rows are appended top first, so pixel x, y sits at y * width + x, the same layout as
// IndexedImage::pixels.
std::vector<QRgb> Pixels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    pixels.reserve(std::size_t(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            pixels.push_back(Opaque(row[x]));
    }
    return pixels;
}

// Fills the table by repeating the chosen colours in turn, leaving out a reserved black. With
// black, A, B, C chosen and a table of 8, the added entries are A, B, C, A. It reads out.chosen,
// so that must be set first.
void Pad(IndexedImage& out, int tableSize)
{
    if (int(out.table.size()) > tableSize)
        throw std::logic_error("palette larger than its table");
    const int first = out.pureBlackAtZero ? 1 : 0;
    const int usable = out.chosen - first;
    for (int i = 0; int(out.table.size()) < tableSize; ++i)
        out.table.push_back(usable > 0 ? out.table[first + i % usable] : qRgb(1, 1, 1));
}

// The cache runs the palette search once per distinct colour. Indices are stored in one byte, so
// the table may not exceed 256 entries.
void MapExact(IndexedImage& out, const std::vector<QRgb>& pixels, const std::vector<Lab>& labs)
{
    std::map<QRgb, std::uint8_t> cache;
    const std::size_t first = out.pureBlackAtZero ? 1 : 0;
    out.pixels.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const QRgb c = pixels[i];
        if (out.pureBlackAtZero && IsPureBlack(c)) {
            out.pixels[i] = 0;
            continue;
        }
        auto it = cache.find(c);
        if (it == cache.end())
            it = cache.emplace(c, std::uint8_t(Nearest(labs, ToLab(c), first))).first;
        out.pixels[i] = it->second;
    }
}

// Serpentine Floyd-Steinberg in the perceptual space; pure-black pixels neither take nor pass on
// error, so transparent grounds stay exactly transparent.
void MapDithered(IndexedImage& out, const std::vector<QRgb>& pixels, const std::vector<Lab>& labs,
                 float strength)
{
    const int w = out.width, h = out.height;
    const std::size_t first = out.pureBlackAtZero ? 1 : 0;
    // Holds each pixel's colour plus the error it has received so far; black is still recognised
    // from the untouched pixels.
    std::vector<Lab> work(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        work[i] = ToLab(pixels[i]);
    out.pixels.resize(pixels.size());
    // Error that would leave the picture at the sides or bottom is dropped.
    auto spread = [&](int x, int y, const Lab& err, float f) {
        if (x < 0 || x >= w || y >= h)
            return;
        const std::size_t j = std::size_t(y) * w + x;
        if (out.pureBlackAtZero && IsPureBlack(pixels[j]))
            return;
        work[j].L += err.L * f;
        work[j].a += err.a * f;
        work[j].b += err.b * f;
    };
    for (int y = 0; y < h; ++y) {
        const bool leftward = y % 2 == 1;
        for (int step = 0; step < w; ++step) {
            const int x = leftward ? w - 1 - step : step;
            const std::size_t i = std::size_t(y) * w + x;
            if (out.pureBlackAtZero && IsPureBlack(pixels[i])) {
                out.pixels[i] = 0;
                continue;
            }
            const std::size_t k = Nearest(labs, work[i], first);
            out.pixels[i] = std::uint8_t(k);
            // A strength of 0.5 passes on half the error and forgets the rest.
            const Lab err{(work[i].L - labs[k].L) * strength, (work[i].a - labs[k].a) * strength,
                          (work[i].b - labs[k].b) * strength};
            // The weights mirror with the direction, so 7/16 goes to the pixel visited next and
            // none goes to a finished one. They add up to 16/16.
            const int dx = leftward ? -1 : 1;
            spread(x + dx, y, err, 7 / 16.0f);
            spread(x - dx, y + 1, err, 3 / 16.0f);
            spread(x, y + 1, err, 5 / 16.0f);
            spread(x + dx, y + 1, err, 1 / 16.0f);
        }
    }
}

// Stops at count so that list positions equal table indices.
std::vector<Lab> Labs(const std::vector<QRgb>& table, int count)
{
    std::vector<Lab> labs;
    for (int i = 0; i < count; ++i)
        labs.push_back(ToLab(table[i]));
    return labs;
}

}  // namespace

IndexedImage Quantise(const QImage& image, const QuantiseOptions& options)
{
    IndexedImage out;
    out.width = image.width();
    out.height = image.height();
    out.pureBlackAtZero = options.keepPureBlack;
    const std::vector<QRgb> pixels = Pixels(image);
    std::vector<QRgb> coloured;
    // Reserved black stays out of the histogram, since it already has entry 0 and would otherwise
    // use up a chosen colour.
    for (QRgb c : pixels)
        if (!(options.keepPureBlack && IsPureBlack(c)))
            coloured.push_back(c);
    if (options.keepPureBlack)
        out.table.push_back(qRgb(0, 0, 0));
    // The reserved entry counts towards the limit: 16 colours with black kept leaves 15 to choose.
    const int count =
        std::min(options.colours, options.tableSize) - (options.keepPureBlack ? 1 : 0);
    for (QRgb c : ChoosePalette(Histogram(coloured), count))
        out.table.push_back(NeverPureBlack(c));
    out.chosen = int(out.table.size());
    const std::vector<Lab> labs = Labs(out.table, out.chosen);
    if (options.dither > 0)
        MapDithered(out, pixels, labs, options.dither);
    else
        MapExact(out, pixels, labs);
    Pad(out, options.tableSize);
    return out;
}

// The base must come from baseImage, because unchanged pixels trust its indices. Its chosen
// entries plus the extra ones must fit tableSize, or Pad throws.
IndexedImage QuantiseVariant(const IndexedImage& base, const QImage& baseImage,
                             const QImage& variant, int extraColours, int tableSize)
{
    if (baseImage.size() != variant.size() || base.width != variant.width() ||
        base.height != variant.height())
        throw std::logic_error("variant of a different size");
    const std::vector<QRgb> before = Pixels(baseImage), after = Pixels(variant);
    std::vector<QRgb> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i] && !(base.pureBlackAtZero && IsPureBlack(after[i])))
            changed.push_back(after[i]);

    IndexedImage out = base;
    // Cuts off the base's padding so the new colours follow its chosen ones. With 200 chosen and
    // 20 extra, the new entries are 200 to 219 and padding starts at 220.
    out.table.resize(base.chosen);
    for (QRgb c : ChoosePalette(Histogram(changed), extraColours))
        out.table.push_back(NeverPureBlack(c));
    out.chosen = int(out.table.size());
    // Covers old and new entries alike, so a changed pixel may still land on a base colour if that
    // is nearer.
    const std::vector<Lab> labs = Labs(out.table, out.chosen);
    const std::size_t first = out.pureBlackAtZero ? 1 : 0;
    std::map<QRgb, std::uint8_t> cache;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Keeps the base's index, including one that dithering picked, which a fresh search might
        // not give.
        if (after[i] == before[i])
            continue;
        if (out.pureBlackAtZero && IsPureBlack(after[i])) {
            out.pixels[i] = 0;
            continue;
        }
        auto it = cache.find(after[i]);
        if (it == cache.end())
            it = cache.emplace(after[i], std::uint8_t(Nearest(labs, ToLab(after[i]), first))).first;
        out.pixels[i] = it->second;
    }
    Pad(out, tableSize);
    return out;
}

}  // namespace artwork
