#include "runtime/text_value.h"

#include <algorithm>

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

}  // namespace

TextValue TextValue::FromBytes(std::string_view bytes) {
    TextValue text;
    text.bytes_ = UpToZero(bytes);
    return text;
}

TextValue TextValue::FromUtf8(std::string_view utf8) {
    return IsAscii(utf8) ? FromBytes(utf8) : Utf16ToText(Widen(utf8, CP_UTF8));
}

std::string TextValue::ToUtf8() const {
    return IsAscii(bytes_) ? bytes_ : Narrow(TextToUtf16(*this), CP_UTF8);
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
