#include "runtime/text_value.h"

#include <algorithm>
#include <array>

#include "runtime/win32.h"

namespace limitup {
namespace {

template <class Char>
std::basic_string_view<Char> UpToZero(std::basic_string_view<Char> text) {
    return text.substr(0, text.find(Char{}));
}

bool IsAscii(std::string_view bytes) {
    return std::ranges::none_of(bytes, IsLeadByte);
}

std::wstring Widen(std::string_view bytes, unsigned codePage) {
    // No code page makes more than one unit of a byte, so one pass is enough.
    std::wstring units(bytes.size(), L'\0');
    const int size = static_cast<int>(bytes.size());
    units.resize(MultiByteToWideChar(codePage, 0, bytes.data(), size, units.data(), size));
    return units;
}

std::string Narrow(std::wstring_view units, unsigned codePage) {
    const auto convert = [&](char* out, int size) {
        return WideCharToMultiByte(codePage, 0, units.data(), static_cast<int>(units.size()), out,
                                   size, nullptr, nullptr);
    };
    std::string bytes(convert(nullptr, 0), '\0');
    convert(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

/// Up to this many bytes, a text goes from one code page to another through the stack.
constexpr std::size_t kShortText = 256;
/// A longer one goes in pieces of about this size, so that its UTF-16 form need not be made whole.
constexpr std::size_t kPiece = 1 << 16;

/// The bytes of one code page in another, through UTF-16.
std::string Recode(std::string_view bytes, unsigned from, unsigned to) {
    if (bytes.size() <= kShortText) {
        // Neither UTF-8 nor code page 936 needs more than three bytes for a unit.
        std::array<wchar_t, kShortText> units;
        std::array<char, 3 * kShortText> converted;
        const int size = static_cast<int>(bytes.size());
        const std::wstring_view wide(
            units.data(), MultiByteToWideChar(from, 0, bytes.data(), size, units.data(), size));
        const int length =
            WideCharToMultiByte(to, 0, wide.data(), static_cast<int>(wide.size()), converted.data(),
                                static_cast<int>(converted.size()), nullptr, nullptr);
        if (length > 0 || wide.empty()) return std::string(converted.data(), length);
    }

    // A byte below 0x40 is a character of its own in UTF-8 and in code page 936, neither the
    // start nor the end of another, so a text cut between two of them converts as it would whole.
    const auto cutsCleanly = [bytes](std::size_t at) {
        return static_cast<unsigned char>(bytes[at - 1]) < 0x40 &&
               static_cast<unsigned char>(bytes[at]) < 0x40;
    };
    std::string converted;
    converted.reserve(bytes.size());
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = std::min(start + kPiece, bytes.size());
        while (end < bytes.size() && !cutsCleanly(end)) ++end;
        converted += Narrow(Widen(bytes.substr(start, end - start), from), to);
        start = end;
    }
    return converted;
}

}  // namespace

TextValue TextValue::FromBytes(std::string_view bytes) {
    TextValue text;
    text.bytes_ = UpToZero(bytes);
    return text;
}

TextValue TextValue::FromUtf8(std::string_view utf8) {
    return FromBytes(IsAscii(utf8) ? utf8 : Recode(utf8, CP_UTF8, kTextCodePage));
}

std::string TextValue::ToUtf8() const {
    return IsAscii(bytes_) ? bytes_ : Recode(bytes_, kTextCodePage, CP_UTF8);
}

std::wstring TextToUtf16(const TextValue& text, unsigned codePage) {
    return Widen(text.Bytes(), codePage);
}

TextValue Utf16ToText(std::wstring_view units, unsigned codePage) {
    return TextValue::FromBytes(Narrow(UpToZero(units), codePage));
}

int WideLength(const TextValue& text) {
    return static_cast<int>(TextToUtf16(text).size());
}

}  // namespace limitup
