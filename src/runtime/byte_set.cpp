#include "runtime/byte_set.h"

#include <algorithm>
#include <cstddef>

#include "runtime/fatal_error.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr ValueKind kFirstValueKind{1};
constexpr ValueKind kLastValueKind{10};

std::size_t LimitedCount(ByteView bytes, int count) {
    return static_cast<std::size_t>(std::clamp(count, 0, BytesLength(bytes)));
}

ByteView From(ByteView bytes, int start) {
    return bytes.subspan(LimitedCount(bytes, std::max(start, 1) - 1));
}

ByteSet CopyOf(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace

int BytesLength(ByteView bytes) {
    return static_cast<int>(bytes.size());
}

ByteSet ToBytes(int value) {
    return BytesAt(&value, sizeof value);
}

ByteSet ToBytes(const TextValue& text) {
    return {text.Bytes().begin(), text.Bytes().end()};
}

ByteSet ZeroBytes(int count) {
    return ByteSet(static_cast<std::size_t>(std::max(count, 0)));
}

ByteSet BytesLeft(ByteView bytes, int count) {
    return CopyOf(bytes.first(LimitedCount(bytes, count)));
}

ByteSet BytesRight(ByteView bytes, int count) {
    return CopyOf(bytes.last(LimitedCount(bytes, count)));
}

ByteSet BytesMid(ByteView bytes, int start, int count) {
    return BytesLeft(From(bytes, start), count);
}

int FindBytes(ByteView bytes, ByteView pattern, int start) {
    const auto match = std::ranges::search(From(bytes, start), pattern);
    return match.empty() ? kNotFound : static_cast<int>(match.begin() - bytes.begin()) + 1;
}

ByteSet ReplaceBytes(ByteView bytes, int start, int count, ByteView replacement) {
    const ByteView rest = From(bytes, start);
    const ByteView head = bytes.first(bytes.size() - rest.size());
    const ByteView tail = rest.subspan(LimitedCount(rest, count));

    ByteSet result(head.size() + replacement.size() + tail.size());
    auto out = result.begin();
    for (const ByteView piece : {head, replacement, tail}) out = std::ranges::copy(piece, out).out;
    return result;
}

ByteSet BytesAt(const void* address, int count) {
    if (!address || count < 1) return {};
    return CopyOf({static_cast<const std::uint8_t*>(address), static_cast<std::size_t>(count)});
}

const std::uint8_t* ByteSetData(ByteView bytes) {
    return bytes.empty() ? nullptr : bytes.data();
}

void CopyToMemory(void* address, ByteView bytes, int length) {
    if (length > 0) bytes = bytes.first(LimitedCount(bytes, length));
    std::ranges::copy(bytes, static_cast<std::uint8_t*>(address));
}

int ReadResult::AsInt() const {
    const int* number = std::get_if<int>(&value_);
    if (!number) RuntimeFatalError(RuntimeErrorCode::NotANumber);
    return *number;
}

TextValue ReadResult::AsText() const {
    const TextValue* text = std::get_if<TextValue>(&value_);
    if (!text) RuntimeFatalError(RuntimeErrorCode::TypeMismatch);
    return *text;
}

ReadResult ReadValue(ByteView bytes, ValueKind kind) {
    if (kind < kFirstValueKind || kind > kLastValueKind) {
        RuntimeFatalError("“欲取出数据的类型”参数值无效"_t);
    }
    switch (kind) {
        case ValueKind::Int: {
            int number = 0;
            CopyToMemory(&number, bytes, sizeof number);
            return ReadResult(number);
        }
        case ValueKind::Text:
            return ReadResult(ToText(bytes));
    }
    return {};
}

}  // namespace limitup
