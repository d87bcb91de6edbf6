#include "runtime/text_operations.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "runtime/fatal_error.h"

namespace limitup {
namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();
constexpr std::size_t kNoOffset = std::string_view::npos;

constexpr std::string_view kFullWidthSpace = "\xA1\xA1";
constexpr std::string_view kFullWidthTilde = "\xA1\xAB";
constexpr std::string_view kHollowStar = "\xA1\xEE";
constexpr std::string_view kSolidStar = "\xA1\xEF";
/// From the first to the last, the second byte is the ASCII code with its top bit set.
constexpr std::string_view kFirstFullWidthAscii = "\xA3\xA1";
constexpr std::string_view kLastFullWidthAscii = "\xA3\xFE";

constexpr int kFloatDigits = 6;
constexpr int kDoubleDigits = 13;
constexpr std::size_t kExponentDigits = 3;

bool IsSpace(std::string_view character) {
    return character == " " || character == kFullWidthSpace;
}

std::optional<char> AsciiFormOf(std::string_view character) {
    if (character >= kFirstFullWidthAscii && character <= kLastFullWidthAscii) {
        return static_cast<char>(character[1] & 0x7F);
    }
    if (character == kFullWidthSpace) return ' ';
    if (character == kFullWidthTilde) return '~';
    if (character == kHollowStar || character == kSolidStar) return '*';
    return std::nullopt;
}

std::string Lowered(std::string_view bytes) {
    std::string lowered(bytes);
    for (std::size_t at = 0; at < bytes.size(); at += FirstCharacter(bytes.substr(at)).size()) {
        if (bytes[at] >= 'A' && bytes[at] <= 'Z') lowered[at] += 'a' - 'A';
    }
    return lowered;
}

/// The bytes to search or compare. They keep their offsets.
std::string Comparable(std::string_view bytes, bool caseSensitive) {
    return caseSensitive ? std::string(bytes) : Lowered(bytes);
}

/// The offset of the first match that starts a whole number of characters after `from`.
std::size_t NextMatch(std::string_view bytes, std::string_view sought, std::size_t from) {
    for (std::size_t at = from; at < bytes.size(); at += FirstCharacter(bytes.substr(at)).size()) {
        if (bytes.substr(at).starts_with(sought)) return at;
    }
    return kNoOffset;
}

std::size_t LimitedCount(const TextValue& text, int count) {
    return static_cast<std::size_t>(std::clamp(count, 0, TextLength(text)));
}

/// The bytes from a position on. One below 1 counts as 1.
std::string_view From(const TextValue& text, int start) {
    return std::string_view(text.Bytes()).substr(LimitedCount(text, std::max(start, 1) - 1));
}

TextValue RealToText(double value, int significantDigits) {
    std::array<char, 32> buffer;
    // A whole number with no more digits than are shown is written as it stands, and quickly.
    constexpr double kFewestWithMoreDigits[] = {1e6, 1e13};
    const double limit = kFewestWithMoreDigits[significantDigits == kDoubleDigits];
    if (value == std::trunc(value) && std::fabs(value) < limit &&
        !(value == 0 && std::signbit(value))) {
        const auto whole = static_cast<std::int64_t>(value);
        return TextValue::FromBytes(
            {buffer.data(),
             std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole).ptr});
    }
    char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, significantDigits)
                          .ptr;
    std::string bytes(buffer.data(), end);
    if (const std::size_t mark = bytes.find('e'); mark != kNoOffset) {
        const std::size_t afterSign = mark + 2;
        bytes.insert(afterSign, kExponentDigits - (bytes.size() - afterSign), '0');
    }
    return TextValue::FromBytes(bytes);
}

}  // namespace

std::vector<std::string_view> Characters(std::string_view bytes) {
    std::vector<std::string_view> characters;
    while (!bytes.empty()) {
        characters.push_back(FirstCharacter(bytes));
        bytes.remove_prefix(characters.back().size());
    }
    return characters;
}

int TextLength(const TextValue& text) {
    return static_cast<int>(text.Bytes().size());
}

TextValue TextLeft(const TextValue& text, int count) {
    return TextMid(text, 1, count);
}

TextValue TextRight(const TextValue& text, int count) {
    const std::string_view bytes = text.Bytes();
    return TextValue::FromBytes(bytes.substr(bytes.size() - LimitedCount(text, count)));
}

TextValue TextMid(const TextValue& text, int start, int count) {
    if (start < 1) return {};
    return TextValue::FromBytes(From(text, start).substr(0, LimitedCount(text, count)));
}

TextValue CharFromCode(std::uint8_t code) {
    return ToText(ByteView(&code, 1));
}

int CharCode(const TextValue& text, int position) {
    if (position < 1 || position > TextLength(text)) return 0;
    return static_cast<signed char>(From(text, position).front());
}

TextValue TextAt(const void* address) {
    return address ? TextValue::FromBytes(static_cast<const char*>(address)) : TextValue{};
}

TextValue SpaceText(int count) {
    return RepeatText(count, " "_t);
}

TextValue RepeatText(int count, const TextValue& text) {
    if (count < 1 || text.IsEmpty()) return {};
    std::string bytes;
    const std::uint64_t size = static_cast<std::uint64_t>(count) * text.Bytes().size();
    if (size > bytes.max_size()) ReportFailedAllocation(size);
    bytes.reserve(static_cast<std::size_t>(size));
    for (int made = 0; made < count; ++made) bytes += text.Bytes();
    return TextValue::FromBytes(bytes);
}

TextValue ToLowerCase(const TextValue& text) {
    return TextValue::FromBytes(Lowered(text.Bytes()));
}

TextValue TrimSpaces(const TextValue& text) {
    std::vector<std::string_view> visible = Characters(text.Bytes());
    std::erase_if(visible, IsSpace);
    if (visible.empty()) return {};
    return TextValue::FromBytes(
        {visible.front().data(), visible.back().data() + visible.back().size()});
}

TextValue RemoveSpaces(const TextValue& text) {
    std::string bytes;
    for (const std::string_view character : Characters(text.Bytes())) {
        if (!IsSpace(character)) bytes += character;
    }
    return TextValue::FromBytes(bytes);
}

TextValue FoldFullWidth(const TextValue& text) {
    // Every character that folds is one of two bytes.
    if (std::ranges::none_of(text.Bytes(), IsLeadByte)) return text;
    std::string bytes;
    for (const std::string_view character : Characters(text.Bytes())) {
        if (const std::optional<char> ascii = AsciiFormOf(character)) {
            bytes += *ascii;
        } else {
            bytes += character;
        }
    }
    return TextValue::FromBytes(bytes);
}

int CompareText(const TextValue& left, const TextValue& right, bool caseSensitive) {
    // Lead bytes lie above every one-byte character, so bytes sort as their characters do.
    return Comparable(left.Bytes(), caseSensitive)
        .compare(Comparable(right.Bytes(), caseSensitive));
}

int FindText(const TextValue& text, const TextValue& sought, int start, bool ignoreCase) {
    const std::string_view searched = From(text, start);
    if (sought.IsEmpty()) return searched.empty() ? kNotFound : 1;
    const std::size_t match =
        NextMatch(Comparable(searched, !ignoreCase), Comparable(sought.Bytes(), !ignoreCase), 0);
    return match == kNoOffset ? kNotFound : std::max(start, 1) + static_cast<int>(match);
}

TextValue ReplaceText(const TextValue& text, const TextValue& sought, const TextValue& replacement,
                      const ReplaceOptions& options) {
    if (sought.IsEmpty()) return text;
    const std::string_view searched = From(text, options.start);
    const std::string comparable = Comparable(searched, options.caseSensitive);
    const std::string pattern = Comparable(sought.Bytes(), options.caseSensitive);

    std::string bytes(text.Bytes().data(), searched.data());
    std::size_t copied = 0;
    for (int left = options.count.value_or(kUnlimited); left > 0; --left) {
        const std::size_t match = NextMatch(comparable, pattern, copied);
        if (match == kNoOffset) break;
        bytes += searched.substr(copied, match - copied);
        bytes += replacement.Bytes();
        copied = match + pattern.size();
    }
    bytes += searched.substr(copied);
    return TextValue::FromBytes(bytes);
}

ValueArray<TextValue> SplitText(const TextValue& text, const TextValue& delimiter,
                                std::optional<int> maxPieces) {
    ValueArray<TextValue> pieces;
    std::string_view rest = text.Bytes();
    while (!rest.empty() && pieces.Size() < maxPieces.value_or(kUnlimited)) {
        const std::size_t cut =
            delimiter.IsEmpty() ? kNoOffset : NextMatch(rest, delimiter.Bytes(), 0);
        pieces.Append(TextValue::FromBytes(rest.substr(0, cut)));
        if (cut == kNoOffset) break;
        rest.remove_prefix(cut + delimiter.Bytes().size());
    }
    return pieces;
}

TextValue ToText(bool value) {
    return value ? "真"_t : "假"_t;
}

TextValue ToText(float value) {
    return RealToText(value, kFloatDigits);
}

TextValue ToText(double value) {
    return RealToText(value, kDoubleDigits);
}

TextValue ToText(ByteView bytes) {
    return TextValue::FromBytes({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

TextValue ToText(const TextValue& text) {
    return text;
}

}  // namespace limitup
