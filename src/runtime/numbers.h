#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>

#include "runtime/fatal_error.h"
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
/// The integer that the text starts with, after white space; full-width digits count. 0 when there
/// is none. A longer number keeps its low 32 bits.
int ToInt(const TextValue& text);
/// Like `ToInt`, but reads a decimal point and an exponent too.
double ToNumber(const TextValue& text);

/// The quotient, truncated toward zero. A zero divisor is a fatal error.
double IntDivide(double dividend, double divisor);
/// Has the dividend's sign. A zero divisor is a fatal error.
double Remainder(double dividend, double divisor);
double AbsValue(double value);

/// Rounds halves, and what lies up to 1e-12 below a half, away from zero. Negative `places`
/// round to tens, hundreds and so on.
double RoundNumber(double value, int places = 0);

constexpr int BitAnd(int first, int second, std::convertible_to<int> auto... more) {
    return ((first & second) & ... & static_cast<int>(more));
}
constexpr int BitOr(int first, int second, std::convertible_to<int> auto... more) {
    return ((first | second) | ... | static_cast<int>(more));
}
constexpr int BitNot(int value) {
    return ~value;
}
/// Copies the sign bit. `bits` counts modulo 32.
constexpr int ShiftRight(int value, int bits) {
    return value >> (bits & 31);
}

/// The choice at a 1-based index. An index outside the list is a fatal error.
template <class T>
T Choose(int index, std::initializer_list<T> choices) {
    if (index < 1 || index > std::ssize(choices)) {
        RuntimeFatalError(RuntimeErrorCode::ChoiceOutOfRange);
    }
    return choices.begin()[index - 1];
}

/// Only the low byte of each channel counts.
constexpr Rgb RgbColour(int red, int green, int blue) {
    return static_cast<Rgb>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

}  // namespace limitup
