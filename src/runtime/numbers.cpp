#include "runtime/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr double kRoundingNudge = 1e-12;

/// The run of `allowed` characters that follows the text's leading white space.
std::string LeadingRun(const TextValue& text, std::string_view allowed) {
    std::string bytes = FoldFullWidth(text).Bytes();
    bytes.erase(0, bytes.find_first_not_of(kWhiteSpace));
    return bytes.substr(0, bytes.find_first_not_of(allowed));
}

}  // namespace

int ToInt(const TextValue& text) {
    std::string digits = LeadingRun(text, "+-0123456789");
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.erase(0, 1);

    std::uint32_t magnitude = 0;
    for (const char digit : digits.substr(0, digits.find_first_of("+-"))) {
        magnitude = magnitude * 10 + static_cast<std::uint32_t>(digit - '0');
    }
    return static_cast<int>(negative ? 0 - magnitude : magnitude);
}

double ToNumber(const TextValue& text) {
    // Given the whole text, strtod would also accept "inf", "nan" and hexadecimal numbers.
    const std::string run = LeadingRun(text, "+-0123456789.eE");
    // Most are whole numbers, which a double holds exactly up to 15 digits.
    constexpr std::size_t kExactDigits = 15;
    std::string_view digits = run;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    if (!digits.empty() && digits.size() <= kExactDigits &&
        digits.find_first_not_of("0123456789") == std::string_view::npos) {
        std::int64_t whole = 0;
        for (const char digit : digits) whole = whole * 10 + (digit - '0');
        const auto magnitude = static_cast<double>(whole);
        return negative ? -magnitude : magnitude;
    }
    return std::strtod(run.c_str(), nullptr);
}

double IntDivide(double dividend, double divisor) {
    if (divisor == 0) RuntimeFatalError("不能整除于零"_t);
    return std::trunc(dividend / divisor);
}

double Remainder(double dividend, double divisor) {
    if (divisor == 0) RuntimeFatalError("不能求余数于零"_t);
    return std::fmod(dividend, divisor);
}

double AbsValue(double value) {
    return std::fabs(value);
}

double RoundNumber(double value, int places) {
    if (value == 0) return 0;
    const double scale = std::pow(10.0, std::fabs(places));
    const double scaled = places < 0 ? std::fabs(value) / scale : std::fabs(value) * scale;
    // More places than a double has leave nothing to round.
    if (!std::isfinite(scaled)) return value;

    const double rounded = std::round(scaled + kRoundingNudge);
    // A negative zero would be shown as "-0".
    if (rounded == 0) return 0;
    return std::copysign(places < 0 ? rounded * scale : rounded / scale, value);
}

}  // namespace limitup
