#pragma once
// The regions of a drawing as the program's fill sees them: 4-connected areas of pixels that are
// not pure white.
#include <cstddef>
#include <cstdint>
#include <vector>

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> grey;  // top row first
    uint8_t At(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
};

struct Region {
    int area = 0;
    bool touchesBorder = false;
    int pointX = 0;  // the pixel deepest inside the region
    int pointY = 0;
    double centreX = 0;
    double centreY = 0;
};

struct RegionMap {
    std::vector<int> regionOf;  // per pixel; -1 on white
    std::vector<Region> regions;
    int At(int x, int y, int width) const { return regionOf[static_cast<size_t>(y) * width + x]; }
};

RegionMap FindRegions(const GreyPicture& picture);
