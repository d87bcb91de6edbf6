#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace limitup {

/// The code page of every `TextValue`, whatever the system's own is.
inline constexpr unsigned kTextCodePage = 936;

/// What a search of a text or a byte set answers in place of a position.
inline constexpr int kNotFound = -1;

/// True for the first byte of a two-byte character.
constexpr bool IsLeadByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
}

/// Text in code page 936. It holds no zero byte, and compares byte by byte as unsigned values.
///
/// It is a type of its own so that UTF-8, which the sources are written in, cannot slip in
/// unconverted: write `"涨停"_t`.
class TextValue {
public:
    TextValue() = default;

    /// Takes bytes that already are code page 936, up to the first zero byte.
    static TextValue FromBytes(std::string_view bytes);
    /// Characters that code page 936 lacks become "?".
    static TextValue FromUtf8(std::string_view utf8);

    const std::string& Bytes() const { return bytes_; }
    std::string ToUtf8() const;
    bool IsEmpty() const { return bytes_.empty(); }

    TextValue& operator+=(const TextValue& tail) {
        bytes_ += tail.bytes_;
        return *this;
    }
    friend TextValue operator+(TextValue head, const TextValue& tail) {
        head += tail;
        return head;
    }
    friend auto operator<=>(const TextValue&, const TextValue&) = default;

private:
    std::string bytes_;
};

inline TextValue operator""_t(const char* utf8, std::size_t length) {
    return TextValue::FromUtf8({utf8, length});
}

/// The text as UTF-16, reading its bytes in the given code page.
std::wstring TextToUtf16(const TextValue& text, unsigned codePage = kTextCodePage);
/// The units up to the first zero unit, as bytes of the given code page.
TextValue Utf16ToText(std::wstring_view units, unsigned codePage = kTextCodePage);
/// The length of the text in UTF-16 units.
int WideLength(const TextValue& text);

}  // namespace limitup
