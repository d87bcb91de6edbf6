#pragma once

// Made-up replies of the market-data service, as UTF-8. A seed always gives the same bytes.
// Nothing here needs GoogleTest, so that the benchmark can use it too.

#include <cstdint>
#include <string>

#include "runtime/byte_set.h"

namespace limitup {

/// A sound reply. Different seeds give different texts; the code of row N is N in six digits.
std::string SampleReply(int rowCount, std::uint32_t seed = 0);

/// A reply that is JSON, and whose rows hold every odd value in every member: wrong types, huge
/// numbers, invalid UTF-8, NUL and characters outside code page 936.
struct OddReply {
    std::string body;
    int rowCount = 0;
};
OddReply ReplyWithOddValues();

/// A reply of one row, with this JSON text as the value of one member.
std::string ReplyWithMember(const std::string& name, const std::string& json);

/// A short reply with odd values, in which bytes were then changed, added or cut off. Some are
/// still JSON.
std::string MutatedReply(std::uint32_t seed);

inline ByteView BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace limitup
