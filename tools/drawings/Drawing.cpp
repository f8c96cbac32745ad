/*
 * Turns line art into a paintable picture and the ordered list of rows that paints it.
 * FinishDrawing quantises the rendered greys, makes tiny enclosed regions outline, finds the
 * regions that remain and gives each the piece that covers most of it. The plan fixes rows and
 * colour runs at either end, and rank orders the rest. Deviations gather as problem texts while
 * the work goes on, so a result comes back even then.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

// Grey at or above this is taken as the outline's core, so that after antialiasing every outline
// keeps an unbroken pure-white spine that a 4-connected fill cannot slip through.
constexpr int kCoreLevel = 224;

const QRgb kNoteColours[12] = {qRgb(64, 64, 64),  qRgb(128, 64, 0),    qRgb(0, 0, 128),
                               qRgb(80, 0, 128),  qRgb(64, 128, 128),  qRgb(0, 128, 0),
                               qRgb(128, 208, 0), qRgb(255, 0, 0),     qRgb(255, 128, 128),
                               qRgb(255, 128, 0), qRgb(255, 255, 128), qRgb(255, 255, 255)};

// The picture's grey and indices run in step, row by row: grey[i] is the level that table holds at
// indices[i], so a change to one needs the matching change in the other.
struct Quantised {
    GreyPicture picture;
    std::vector<uint8_t> indices;
    std::vector<QRgb> table;
};

// Expects one byte per pixel and a tableSize from 2 to 256: a single entry would divide by zero,
// and more would not fit an 8-bit index.
Quantised Quantise(const QImage& grey, int tableSize)
{
    Quantised q;
    q.picture.width = grey.width();
    q.picture.height = grey.height();
    const int top = tableSize - 1;
    for (int i = 0; i < tableSize; ++i) {
        // Spreads the levels evenly from 0 to 255, rounded to nearest: with 63 entries, entry 31
        // is (31 * 255 + 31) / 62 = 128 and entry 62 is 255.
        const int v = (i * 255 + top / 2) / top;
        q.table.push_back(qRgb(v, v, v));
    }
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            const int v = row[x] >= kCoreLevel ? 255 : row[x];
            const int index = (v * top + 127) / 255;
            q.indices.push_back(static_cast<uint8_t>(index));
            // Keeps the level read back from the table, not the rendered one, so that regions are
            // found in the same greys the bitmap will hold.
            q.picture.grey.push_back(static_cast<uint8_t>(qRed(q.table[index])));
        }
    }
    return q;
}

// Small enclosed slivers (where two outlines nearly meet) are no use to a child: make them outline.
std::string Where(const Region& r)
{
    std::ostringstream s;
    s << "(" << r.pointX << ", " << r.pointY << ") area " << r.area;
    return s.str();
}

// The map is taken once, before any pixel changes, so merging one sliver cannot alter the area of
// the next. Regions touching the border stay whatever their size. The caller must find the regions
// again afterwards, as this map no longer fits the picture.
std::vector<Region> MergeSlivers(Quantised& q, int smallest)
{
    const RegionMap map = FindRegions(q.picture);
    std::vector<Region> merged;
    for (const Region& r : map.regions)
        if (!r.touchesBorder && r.area < smallest)
            merged.push_back(r);
    for (size_t i = 0; i < map.regionOf.size(); ++i) {
        const int r = map.regionOf[i];
        if (r < 0 || map.regions[r].touchesBorder || map.regions[r].area >= smallest)
            continue;
        q.picture.grey[i] = 255;
        q.indices[i] = static_cast<uint8_t>(q.table.size() - 1);
    }
    return merged;
}

// An enclosed region on its way to becoming a row. Its row starts with the region's own point, and
// a fixed point of the plan that falls inside replaces it.
struct Candidate {
    int region;
    int piece;
    int note;
    int rank;
    int slot;  // position among the fixed rows: negative for the first rows, large for the last
    RecordRow row;
    double centreX;
};

std::vector<ColourRun> RunsOf(const std::vector<RecordRow>& rows)
{
    std::vector<ColourRun> runs;
    for (const RecordRow& row : rows) {
        if (runs.empty() || runs.back().note != row.note)
            runs.push_back({row.note, 0});
        ++runs.back().length;
    }
    return runs;
}

bool SameRun(const ColourRun& a, const ColourRun& b)
{
    return a.note == b.note && a.length == b.length;
}

// Runs must match in full length: a trailing run of 7 Brown fails if an eighth Brown row stands
// just before it. The size tests come first, since std::equal would otherwise read past the end of
// runs.
void CheckRuns(const std::vector<RecordRow>& rows, const DrawingPlan& plan,
               std::vector<std::string>& problems)
{
    const std::vector<ColourRun> runs = RunsOf(rows);
    const auto& lead = plan.leadingRuns;
    const auto& trail = plan.trailingRuns;
    if (runs.size() < lead.size() || !std::equal(lead.begin(), lead.end(), runs.begin(), SameRun))
        problems.push_back(plan.name + ": the painting does not start with its colour runs");
    if (runs.size() < trail.size() ||
        !std::equal(trail.rbegin(), trail.rend(), runs.rbegin(), SameRun))
        problems.push_back(plan.name + ": the painting does not end with its colour runs");
}

}  // namespace

QRgb NoteColour(int note) { return kNoteColours[note]; }

FinishedDrawing FinishDrawing(const LineArt& art, const DrawingPlan& plan)
{
    FinishedDrawing out;
    Quantised q = Quantise(art.RenderGrey(), plan.tableSize);
    for (const Region& r : MergeSlivers(q, plan.smallestRegion))
        if (r.area >= 12)
            out.notes.push_back(plan.name + ": sliver made outline at " + Where(r));
    const RegionMap map = FindRegions(q.picture);
    const std::vector<int> pieceMap = art.RenderPieceMap();
    const int w = q.picture.width;

    // Counts for each region how many of its pixels each piece covers; pixels outside every region
    // have no vote.
    std::vector<std::map<int, int>> votes(map.regions.size());
    for (size_t i = 0; i < pieceMap.size(); ++i)
        if (map.regionOf[i] >= 0)
            ++votes[map.regionOf[i]][pieceMap[i]];

    std::vector<Candidate> candidates;
    for (size_t r = 0; r < map.regions.size(); ++r) {
        const Region& region = map.regions[r];
        int piece = -1, best = 0, total = 0;
        // The comparison is strict and the map ascends by piece number, so on a tie the lowest
        // number wins.
        for (auto [p, n] : votes[r]) {
            total += n;
            if (n > best)
                best = n, piece = p;
        }
        // A region shared by pieces of different colours means an outline let a fill through.
        int otherColour = 0;
        for (auto [p, n] : votes[r])
            if (piece >= 0 && (p < 0 || art.Pieces()[p].note != art.Pieces()[piece].note))
                otherColour += n;
        // Up to a quarter of the pixels may be foreign: of 400, 100 pass and 101 are reported.
        // Another piece of the same note does not count as foreign.
        if (!region.touchesBorder && otherColour * 4 > total)
            out.problems.push_back(plan.name + ": region of mixed colours at " + Where(region));
        if (region.touchesBorder) {
            if (piece >= 0)
                out.problems.push_back(plan.name + ": a piece reaches the edge at " +
                                       Where(region));
            continue;
        }
        if (piece < 0) {
            out.problems.push_back(plan.name + ": enclosed ground at " + Where(region));
            continue;
        }
        const Piece& info = art.Pieces()[piece];
        candidates.push_back({static_cast<int>(r),
                              piece,
                              info.note,
                              info.rank,
                              0,
                              {region.pointX, region.pointY, info.note},
                              region.centreX});
    }

    // Ties a fixed point of the plan to the region around it. The slot decides the region's place
    // in the sort, and the plan's own coordinates replace the region's point.
    auto claim = [&](const RecordRow& row, int slot) {
        if (row.x < 0 || row.y < 0 || row.x >= w || row.y >= q.picture.height)
            return;
        const int r = map.At(row.x, row.y, w);
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [&](const Candidate& c) { return c.region == r; });
        if (r < 0 || it == candidates.end()) {
            out.problems.push_back(plan.name + ": fixed point (" + std::to_string(row.x) + ", " +
                                   std::to_string(row.y) + ") is not inside a region");
            return;
        }
        // A wrong note is reported but the claim goes on: the row then carries the plan's note,
        // while the candidate keeps the piece's note for picking runs.
        if (it->note != row.note)
            out.problems.push_back(plan.name + ": fixed point (" + std::to_string(row.x) + ", " +
                                   std::to_string(row.y) + ") lies in a region of note " +
                                   std::to_string(it->note));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = std::clamp(row.x + dx, 0, w - 1),
                          y = std::clamp(row.y + dy, 0, q.picture.height - 1);
                if (q.picture.At(x, y) == 255) {
                    out.problems.push_back(plan.name + ": fixed point (" + std::to_string(row.x) +
                                           ", " + std::to_string(row.y) +
                                           ") lies too close to an outline");
                    // Ends both loops, so a point is reported once however many outline pixels lie
                    // near it.
                    dx = dy = 3;
                }
            }
        it->slot = slot;
        it->row = row;
    };
    // Slots -1000, -999 and so on keep the first rows in plan order ahead of the unclaimed
    // regions, whose slot is 0; the last row's 1000 puts it behind them.
    for (size_t k = 0; k < plan.firstRows.size(); ++k)
        claim(plan.firstRows[k], static_cast<int>(k) - 1000);
    claim(plan.lastRow, 1000);

    // The runs the painting must start and end with take the regions of their note earliest (or
    // latest) in drawing order; everything else follows by rank.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.slot != b.slot)
                             return a.slot < b.slot;
                         if (a.rank != b.rank)
                             return a.rank < b.rank;
                         if (a.piece != b.piece)
                             return a.piece < b.piece;
                         return a.centreX < b.centreX;
                     });
    std::vector<bool> placed(candidates.size(), false);
    // Takes up to run.length unplaced regions of the run's note, walking from either end of the
    // sorted list. With too few of them it takes what there is and leaves the comparison to
    // CheckRuns.
    auto takeRun = [&](const ColourRun& run, bool fromEnd, std::vector<Candidate>& into) {
        int taken = 0;
        for (size_t k = 0; k < candidates.size() && taken < run.length; ++k) {
            const size_t i = fromEnd ? candidates.size() - 1 - k : k;
            if (placed[i] || candidates[i].note != run.note)
                continue;
            placed[i] = true;
            into.push_back(candidates[i]);
            ++taken;
        }
    };
    std::vector<Candidate> head, tail;
    for (const ColourRun& run : plan.leadingRuns)
        takeRun(run, false, head);
    // Works from the last run backwards, so tail fills from the painting's end and is turned round
    // when it is appended. A claimed last row sorts to the very end and is therefore the first one
    // taken if its note fits.
    for (auto run = plan.trailingRuns.rbegin(); run != plan.trailingRuns.rend(); ++run)
        takeRun(*run, true, tail);
    std::vector<Candidate> ordered = head;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!placed[i])
            ordered.push_back(candidates[i]);
    ordered.insert(ordered.end(), tail.rbegin(), tail.rend());
    candidates = std::move(ordered);
    for (const Candidate& c : candidates) {
        out.painting.push_back(c.row);
        if (map.regions[c.region].area < 200)
            out.notes.push_back(plan.name + ": small region at " + Where(map.regions[c.region]));
    }

    if (static_cast<int>(out.painting.size()) != plan.regionCount)
        out.problems.push_back(plan.name + ": " + std::to_string(out.painting.size()) +
                               " regions, wanted " + std::to_string(plan.regionCount));
    for (size_t k = 0; k < plan.firstRows.size() && k < out.painting.size(); ++k) {
        const RecordRow& a = out.painting[k];
        const RecordRow& b = plan.firstRows[k];
        if (a.x != b.x || a.y != b.y || a.note != b.note)
            out.problems.push_back(plan.name + ": first rows out of place");
    }
    if (!out.painting.empty()) {
        const RecordRow& a = out.painting.back();
        if (a.x != plan.lastRow.x || a.y != plan.lastRow.y || a.note != plan.lastRow.note)
            out.problems.push_back(plan.name + ": last row out of place");
    }
    CheckRuns(out.painting, plan, out.problems);

    out.width = w;
    out.height = q.picture.height;
    // Only the indices and the table are moved out here; q.picture is still read for the two
    // images below.
    out.indices = std::move(q.indices);
    out.colourTable = std::move(q.table);
    out.finished = QImage(w, out.height, QImage::Format_RGB32);
    out.problemMap = QImage(w, out.height, QImage::Format_RGB32);
    std::vector<int> noteOfRegion(map.regions.size(), -1);
    // A row's point must lie in a region, as -1 would index in front of the vector; claim has
    // checked this for the fixed points.
    for (const RecordRow& row : out.painting)
        noteOfRegion[map.At(row.x, row.y, w)] = row.note;
    for (int y = 0; y < out.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.finished.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = map.At(x, y, w);
            const int v = q.picture.At(x, y);
            line[x] =
                (r >= 0 && noteOfRegion[r] >= 0) ? kNoteColours[noteOfRegion[r]] : qRgb(v, v, v);
            // Magenta marks enclosed regions that ended up without a row.
            const bool left = r >= 0 && noteOfRegion[r] < 0 && !map.regions[r].touchesBorder;
            reinterpret_cast<QRgb*>(out.problemMap.scanLine(y))[x] =
                left ? qRgb(255, 0, 255) : qRgb(v, v, v);
        }
    }
    return out;
}
