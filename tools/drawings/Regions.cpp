/*
 * Splits a grey picture into 4-connected areas of non-white pixels and measures each one. A
 * distance map is worked out first, then a scan in row order floods each area it has not met yet.
 * The flood numbers the pixels and gathers area, centre and deepest point as it goes. Region ids
 * therefore follow the order in which the scan meets their first pixels.
 */
#include "Regions.h"

#include <algorithm>

namespace {

constexpr uint8_t kWhite = 255;

// Chamfer distance (3 along an axis, 4 diagonally) from each non-white pixel to the nearest white
// pixel or the picture's edge, so the deepest pixel of a region sits well clear of its outline.
std::vector<int> DistanceToOutline(const GreyPicture& p)
{
    const int w = p.width, h = p.height;
    // Larger than any real distance, yet small enough that adding 4 cannot overflow an int.
    const int far = 1 << 28;
    std::vector<int> d(static_cast<size_t>(w) * h);
    auto at = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0;
        return d[static_cast<size_t>(y) * w + x];
    };
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = p.grey[i] == kWhite ? 0 : far;
    // The first pass carries distances down and to the right, the second back up and to the left;
    // both are needed. Between two tall white lines three pixels apart, the first pass gives 3, 6,
    // 4 and the second corrects this to 3, 6, 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = d[static_cast<size_t>(y) * w + x];
            if (v == 0)
                continue;
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                          at(x + 1, y - 1) + 4});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[static_cast<size_t>(y) * w + x];
            if (v == 0)
                continue;
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                          at(x - 1, y + 1) + 4});
        }
    return d;
}

}  // namespace

RegionMap FindRegions(const GreyPicture& p)
{
    const int w = p.width, h = p.height;
    RegionMap map;
    map.regionOf.assign(static_cast<size_t>(w) * h, -1);
    const std::vector<int> depth = DistanceToOutline(p);
    std::vector<int> deepest;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (p.grey[start] == kWhite || map.regionOf[start] >= 0)
            continue;
        const int id = static_cast<int>(map.regions.size());
        Region region;
        int best = -1;
        double sumX = 0, sumY = 0;
        stack.push_back(start);
        map.regionOf[start] = id;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            ++region.area;
            sumX += x;
            sumY += y;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                region.touchesBorder = true;
            // Equal depths go to the lowest index, the topmost and then leftmost pixel, so the
            // chosen point does not depend on the order of the flood.
            if (best < 0 || depth[i] > depth[best] || (depth[i] == depth[best] && i < best))
                best = i;
            const int next[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                                 y < h - 1 ? i + w : -1};
            for (int n : next) {
                if (n < 0 || p.grey[n] == kWhite || map.regionOf[n] >= 0)
                    continue;
                // Marked when pushed, not when popped, so no pixel enters the stack twice and the
                // area stays exact.
                map.regionOf[n] = id;
                stack.push_back(n);
            }
        }
        region.pointX = best % w;
        region.pointY = best / w;
        region.centreX = sumX / region.area;
        region.centreY = sumY / region.area;
        map.regions.push_back(region);
    }
    return map;
}
