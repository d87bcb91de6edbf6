#pragma once

#include <cstdint>

#include "runtime/numbers.h"

namespace limitup {

/// A colour as GDI+ takes it: 0xAARRGGBB, not premultiplied.
using ArgbColour = std::uint32_t;

/// In a control's colour setting: none, or the default.
inline constexpr ArgbColour kNoColour = 0;

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

/// The greatest alpha or opacity.
inline constexpr int kOpaque = 255;

struct ColourChannels {
    int alpha = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

constexpr ColourChannels SplitArgb(ArgbColour colour) {
    const auto byte = [colour](int shift) { return static_cast<int>(colour >> shift & 0xFF); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

/// The colour with exactly the low byte of `alpha`.
constexpr ArgbColour WithAlpha(ArgbColour colour, int alpha) {
    return (colour & 0xFFFFFF) | static_cast<ArgbColour>(alpha) << 24;
}

/// The library's colours are never quite opaque: an alpha of 255 becomes 254.
constexpr ArgbColour MakeArgb(Rgb rgb, int alpha = kOpaque) {
    const ArgbColour swapped = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    return WithAlpha(swapped, alpha == kOpaque ? kOpaque - 1 : alpha);
}

/// True when the luma is below 192. Alpha plays no part.
constexpr bool IsColourDark(ArgbColour colour) {
    const ColourChannels channels = SplitArgb(colour);
    return 299 * channels.red + 587 * channels.green + 114 * channels.blue < 192'000;
}

/// The text colour of a control that was given none.
inline constexpr ArgbColour kDefaultTextColour = MakeArgb(kBlack, 210);

}  // namespace limitup
