#pragma once

#include <cstdint>

#include "runtime/text_value.h"

namespace limitup {

/// A colour as Windows gives it: 0x00BBGGRR.
using Rgb = std::uint32_t;

/// Truncates toward zero and keeps the low 32 bits. NaN, and what does not fit 64 bits, gives 0.
constexpr int ToInt(double value) {
    constexpr double kLimit = 0x1p63;
    const bool fits = value > -kLimit && value < kLimit;
    return fits ? static_cast<int>(static_cast<std::int64_t>(value)) : 0;
}
constexpr int ToInt(int value) {
    return value;
}

/// Rounds halves, and what lies up to 1e-12 below a half, away from zero. Negative `places`
/// round to tens, hundreds and so on.
double RoundNumber(double value, int places = 0);

constexpr Rgb RgbColour(int red, int green, int blue) {
    return static_cast<Rgb>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

}  // namespace limitup
