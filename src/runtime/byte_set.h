#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace limitup {

using ByteSet = std::vector<std::uint8_t>;
/// Bytes that belong to someone else: a `ByteSet` or an embedded picture.
using ByteView = std::span<const std::uint8_t>;

}  // namespace limitup
