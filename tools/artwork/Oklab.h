#pragma once
// A perceptual colour space: equal distances look about equally different, so the palette is
// spent where the eye sees differences (dark sky gradients) rather than where numbers differ.
#include <QRgb>

namespace artwork {

struct Lab {
    float L = 0, a = 0, b = 0;
};

Lab ToLab(QRgb colour);
// Rounded and clamped to 8-bit sRGB.
QRgb FromLab(const Lab& lab);

inline float Distance2(const Lab& p, const Lab& q)
{
    const float dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return dL * dL + da * da + db * db;
}

}  // namespace artwork
