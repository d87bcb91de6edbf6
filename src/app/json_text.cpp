#include "app/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/text_operations.h"
#include "runtime/win32.h"

namespace limitup {
namespace {

/// Up to here a double holds every whole number.
constexpr double kLargestExactInteger = 0x1p53;

/// The UTF-16 unit that an escape such as `\u00e9` at `at` stands for, if there is one there.
std::optional<unsigned> EscapedUnit(std::string_view json, std::size_t at) {
    constexpr std::size_t kDigits = 4;
    if (at + 2 + kDigits > json.size() || json.compare(at, 2, "\\u") != 0) return std::nullopt;
    const char* digits = json.data() + at + 2;
    unsigned unit = 0;
    const auto [end, error] = std::from_chars(digits, digits + kDigits, unit, 16);
    if (error != std::errc{} || end != digits + kDigits) return std::nullopt;
    return unit;
}

bool IsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// The grammar lets a string escape half of a surrogate pair alone, or both halves the wrong way
/// round, and JavaScript takes such a string; the parser would refuse the whole text for it. Each
/// such half becomes "?", which is what code page 936 makes of it in any case.
std::string WithLoneSurrogatesReplaced(std::string json) {
    constexpr std::size_t kEscapeLength = 6;
    std::string replaced;
    std::size_t copied = 0;
    for (std::size_t at = json.find('\\'); at != std::string::npos; at = json.find('\\', at)) {
        const std::optional<unsigned> unit = EscapedUnit(json, at);
        if (!unit) {
            // Steps over the escaped character too, which may be another backslash.
            at += 2;
            continue;
        }
        if (IsHighSurrogate(*unit)) {
            const std::optional<unsigned> next = EscapedUnit(json, at + kEscapeLength);
            if (next && IsLowSurrogate(*next)) {
                at += 2 * kEscapeLength;
                continue;
            }
        }
        if (IsHighSurrogate(*unit) || IsLowSurrogate(*unit)) {
            replaced.append(json, copied, at - copied) += '?';
            copied = at + kEscapeLength;
        }
        at += kEscapeLength;
    }
    if (copied == 0) return json;
    return replaced.append(json, copied);
}

/// Control and format characters that JSON allows bare, and that code page 936 would lose.
bool IsInvisible(wchar_t unit) {
    constexpr std::pair<wchar_t, wchar_t> kRanges[] = {
        {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x200B, 0x200F},
        {0x2028, 0x202F}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF},
    };
    return std::ranges::any_of(
        kRanges, [unit](auto range) { return unit >= range.first && unit <= range.second; });
}

std::wstring Escaped(wchar_t unit) {
    std::wstring escape = L"\\u";
    for (const int shift : {12, 8, 4, 0}) escape += L"0123456789abcdef"[unit >> shift & 0xF];
    return escape;
}

TextValue JoinedElements(const Json& array) {
    TextValue text;
    for (const Json& element : array) {
        if (&element != &array.front()) text += ","_t;
        text += PlainText(element);
    }
    return text;
}

}  // namespace

JsonBuilder::JsonBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

void JsonBuilder::Restart(std::size_t maxDepth) {
    maxDepth_ = maxDepth;
    values_.clear();
    names_.clear();
    starts_.clear();
}

Json JsonBuilder::TakeResult() {
    return std::move(values_.back());
}

bool JsonBuilder::number_float(double value, const std::string&) {
    // Kept as an integer, a whole number is written back without ".0".
    const bool whole = std::abs(value) <= kLargestExactInteger && value == std::trunc(value);
    return whole ? Add(static_cast<std::int64_t>(value)) : Add(value);
}

bool JsonBuilder::end_array() {
    const std::span elements = std::span(values_).subspan(starts_.back());
    return Close(
        Json::array_t(std::move_iterator(elements.begin()), std::move_iterator(elements.end())));
}

bool JsonBuilder::key(std::string& name) {
    names_.push_back(name);
    return true;
}

bool JsonBuilder::end_object() {
    const std::span values = std::span(values_).subspan(starts_.back());
    Json object = MakeObject(std::span(names_).last(values.size()), values);
    names_.resize(names_.size() - values.size());
    return Close(std::move(object));
}

Json::object_t JsonBuilder::MakeObject(std::span<const std::string> names, std::span<Json> values) {
    Json::object_t object;
    object.reserve(names.size());
    std::map<std::string_view, Json*> members;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names.size() <= kFewJsonMembers) {
            object[names[i]] = std::move(values[i]);
            continue;
        }
        Json*& member = members[names[i]];
        if (!member) member = &object.emplace_back(names[i], nullptr).second;
        *member = std::move(values[i]);
    }
    return object;
}

bool JsonBuilder::Add(Json value) {
    values_.push_back(std::move(value));
    return true;
}

bool JsonBuilder::Open() {
    starts_.push_back(values_.size());
    return starts_.size() <= maxDepth_;
}

bool JsonBuilder::Close(Json container) {
    values_.resize(starts_.back());
    starts_.pop_back();
    return Add(std::move(container));
}

std::string JsonParserInput(const TextValue& json) {
    return WithLoneSurrogatesReplaced(json.ToUtf8());
}

std::optional<Json> ParseJson(const TextValue& text, std::size_t maxDepth) {
    JsonBuilder builder(maxDepth);
    // In code page 936, a character's second byte can be a backslash.
    if (!Json::sax_parse(JsonParserInput(text), &builder)) return std::nullopt;
    return builder.TakeResult();
}

TextValue JsonText(const Json& value) {
    constexpr int kCompact = -1;
    const std::string utf8 = value.dump(kCompact, ' ', false, Json::error_handler_t::replace);
    std::wstring units;
    for (const wchar_t unit : TextToUtf16(TextValue::FromBytes(utf8), CP_UTF8)) {
        units += IsInvisible(unit) ? Escaped(unit) : std::wstring(1, unit);
    }
    return Utf16ToText(units);
}

TextValue PlainText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return TextValue::FromUtf8(value.get_ref<const std::string&>());
    if (value.is_array()) return JoinedElements(value);
    if (value.is_object()) return "[object Object]"_t;
    return JsonText(value);
}

TextValue PlainTextOf(const Json* value) {
    if (!value) return {};
    return value->is_number() ? ToText(value->get<double>()) : PlainText(*value);
}

}  // namespace limitup
