/*
 * Converts colours between 8-bit sRGB and Lab. ToLab turns each channel into linear light, mixes
 * the three, takes cube roots and mixes again; FromLab takes the same steps backwards with the
 * inverse factors, so the constants of the two must change together. Alpha is ignored on the way
 * in, and the colour that comes out is opaque.
 */
#include "Oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artwork {
namespace {

float ToLinear(int channel)
{
    const float c = channel / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

int FromLinear(float c)
{
    // A Lab value can lie outside what sRGB can show; each channel is then cut to the nearer end
    // of its range.
    c = std::clamp(c, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return std::clamp(static_cast<int>(std::lround(s * 255.0f)), 0, 255);
}

// Filled once, on first use, since a channel has just 256 values; after that ToLab needs no power
// function.
const std::array<float, 256>& LinearTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = ToLinear(i);
        return t;
    }();
    return table;
}

}  // namespace

Lab ToLab(QRgb colour)
{
    const auto& lin = LinearTable();
    const float r = lin[qRed(colour)], g = lin[qGreen(colour)], b = lin[qBlue(colour)];
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

QRgb FromLab(const Lab& lab)
{
    const float l = lab.L + 0.3963377774f * lab.a + 0.2158037573f * lab.b;
    const float m = lab.L - 0.1055613458f * lab.a - 0.0638541728f * lab.b;
    const float s = lab.L - 0.0894841775f * lab.a - 1.2914855480f * lab.b;
    const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    return qRgb(FromLinear(4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3),
                FromLinear(-1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3),
                FromLinear(-0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3));
}

}  // namespace artwork
