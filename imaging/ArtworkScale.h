#pragma once
// The factor by which the artwork, made for a 1024 x 768 screen, is scaled for the screen it is
// shown on: the smaller of width / 1024 and height / 768, so that the whole scene fits a wide
// screen as well as a 4:3 one. Kept as a fraction: on a 4:3 or 5:4 screen W pixels wide it is
// exactly W / 1024, the factor every picture size and the screen's layout were first made with.
//
// Every scaled picture, the layout of the line drawing and the mapping of a click back onto the
// drawing take their factor from here, so that they agree.
#include <cstdint>

inline constexpr int kArtworkScreenWidth = 1024;
inline constexpr int kArtworkScreenHeight = 768;

struct ArtworkScale {
    int numerator = 1;
    int denominator = 1;

    constexpr bool IsOne() const { return numerator == denominator; }
    // The same fraction as written, which scales every length alike.
    constexpr bool operator==(const ArtworkScale&) const = default;
    // A length of the artwork on screen, truncated.
    constexpr int ToScreen(int length) const
    {
        return static_cast<int>(static_cast<std::int64_t>(length) * numerator / denominator);
    }
    // A length on screen in pixels of the artwork, truncated toward zero.
    constexpr int ToArtwork(int length) const
    {
        return static_cast<int>(static_cast<std::int64_t>(length) * denominator / numerator);
    }
};

// The factor for a screen of this size; 1 for a size that is no screen.
constexpr ArtworkScale ArtworkScaleFor(int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return {};
    // width / 1024 <= height / 768, in integers.
    if (static_cast<std::int64_t>(screenWidth) * kArtworkScreenHeight <=
        static_cast<std::int64_t>(screenHeight) * kArtworkScreenWidth)
        return {screenWidth, kArtworkScreenWidth};
    return {screenHeight, kArtworkScreenHeight};
}

// The factor for the screen as it is now (read afresh at every call).
ArtworkScale CurrentArtworkScale();
