#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/byte_set.h"
#include "runtime/text_value.h"
#include "runtime/value_array.h"
#include "runtime/win32.h"  // Withdraws the FindText and ReplaceText macros for good.

// Lengths and positions count bytes, and positions start at 1. Cutting by bytes may split a
// two-byte character; everything else steps over one as a unit. Case means that of ASCII letters.

namespace limitup {

/// The bytes of the first character: two after a lead byte, unless the bytes end there.
constexpr std::string_view FirstCharacter(std::string_view bytes) {
    return bytes.substr(0, !bytes.empty() && IsLeadByte(bytes.front()) ? 2 : 1);
}
/// Every character in order, as views into `bytes`.
std::vector<std::string_view> Characters(std::string_view bytes);

int TextLength(const TextValue& text);
TextValue TextLeft(const TextValue& text, int count);
TextValue TextRight(const TextValue& text, int count);
/// Empty when `start` is outside the text.
TextValue TextMid(const TextValue& text, int start, int count);

/// The byte 0 gives the empty text.
TextValue CharFromCode(std::uint8_t code);
/// The byte as a signed value; 0 outside the text.
int CharCode(const TextValue& text, int position = 1);
/// A copy of the zero-terminated text in memory; empty for null.
TextValue TextAt(const void* address);

TextValue SpaceText(int count);
TextValue RepeatText(int count, const TextValue& text);

TextValue ToLowerCase(const TextValue& text);
/// Drops the ASCII and full-width spaces at both ends. Tabs and line breaks stay.
TextValue TrimSpaces(const TextValue& text);
/// Drops every ASCII and full-width space.
TextValue RemoveSpaces(const TextValue& text);
/// Turns full-width letters, digits, signs and spaces into ASCII.
TextValue FoldFullWidth(const TextValue& text);

/// Below 0, 0 or above 0 as `left` sorts before, with or after `right`.
int CompareText(const TextValue& left, const TextValue& right, bool caseSensitive);

/// The position of the first occurrence at or after `start`, or `kNotFound`. An empty `sought` is
/// found at 1 as long as there is something to search.
int FindText(const TextValue& text, const TextValue& sought, int start = 1,
             bool ignoreCase = false);

struct ReplaceOptions {
    int start = 1;
    std::optional<int> count = {};  ///< The most replacements to make.
    bool caseSensitive = true;
};
TextValue ReplaceText(const TextValue& text, const TextValue& sought,
                      const TextValue& replacement = {}, const ReplaceOptions& options = {});

/// The pieces between delimiters. Empty pieces stay, except after the last delimiter; what follows
/// `maxPieces` pieces is dropped. An empty delimiter cuts nowhere.
ValueArray<TextValue> SplitText(const TextValue& text, const TextValue& delimiter = ","_t,
                                std::optional<int> maxPieces = {});

TextValue ToText(std::integral auto value) {
    return TextValue::FromBytes(std::to_string(value));
}
/// "真" or "假".
TextValue ToText(bool value);
/// Up to 6 significant digits. An exponent has three digits: "1e+020".
TextValue ToText(float value);
/// Up to 13 significant digits.
TextValue ToText(double value);
/// The bytes up to the first zero byte.
TextValue ToText(ByteView bytes);
TextValue ToText(const TextValue& text);
/// A pointer would pass for a bool.
TextValue ToText(const void*) = delete;

}  // namespace limitup
