#pragma once

// JSON values to and from text. Only `JsonDocument`'s own sources include this.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>

#include "runtime/text_value.h"

namespace limitup {

/// Its strings and names are UTF-8.
using Json = nlohmann::ordered_json;

/// Copying and writing a value recurse, so no value may nest deeper than this.
inline constexpr std::size_t kMaxJsonDepth = 512;

/// Up to this many members, going through an object beats making an index of it.
inline constexpr std::size_t kFewJsonMembers = 32;

/// Nothing when the text is not JSON or nests deeper than `maxDepth`. Half a surrogate pair,
/// escaped without its other half, reads as "?". Takes linear time.
std::optional<Json> ParseJson(const TextValue& text, std::size_t maxDepth = kMaxJsonDepth);

/// Compact JSON.
TextValue JsonText(const Json& value);

/// The text that JavaScript makes of the value, except that null gives "".
TextValue PlainText(const Json& value);

}  // namespace limitup
