#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "runtime/text_value.h"

// Positions start at 1. Positions and counts are limited to the bytes that exist.

namespace limitup {

using ByteSet = std::vector<std::uint8_t>;
/// Bytes that belong to someone else: a `ByteSet` or an embedded picture.
using ByteView = std::span<const std::uint8_t>;

int BytesLength(ByteView bytes);

/// Four bytes, least significant first.
ByteSet ToBytes(int value);
/// Without a terminator.
ByteSet ToBytes(const TextValue& text);
ByteSet ZeroBytes(int count);

ByteSet BytesLeft(ByteView bytes, int count);
ByteSet BytesRight(ByteView bytes, int count);
ByteSet BytesMid(ByteView bytes, int start, int count);

/// The position of the first occurrence at or after `start`, or `kNotFound`. An empty pattern is
/// never found.
int FindBytes(ByteView bytes, ByteView pattern, int start = 1);
/// A copy with `replacement` in place of the `count` bytes at `start`.
ByteSet ReplaceBytes(ByteView bytes, int start, int count, ByteView replacement = {});

/// A copy of `count` bytes of memory.
ByteSet BytesAt(const void* address, int count);
/// The address of the first byte; null when there is none.
const std::uint8_t* ByteSetData(ByteView bytes);
/// Copies the first `length` bytes, or all of them when `length` is below 1.
void CopyToMemory(void* address, ByteView bytes, int length = 0);

enum class ValueKind {
    Int = 3,    ///< The first four bytes, least significant first. Missing bytes read as 0.
    Text = 10,  ///< The bytes up to the first zero byte.
};

/// What `ReadValue` found. Asking for a kind that it does not hold is a fatal error.
class ReadResult {
public:
    ReadResult() = default;
    explicit ReadResult(int number) : value_(number) {}
    explicit ReadResult(TextValue text) : value_(std::move(text)) {}

    int AsInt() const;
    TextValue AsText() const;

private:
    std::variant<std::monostate, int, TextValue> value_;
};

/// Reads the start of the bytes as a value. The unnamed kinds from 1 to 10 read nothing; a kind
/// outside that range is a fatal error.
ReadResult ReadValue(ByteView bytes, ValueKind kind);

}  // namespace limitup
