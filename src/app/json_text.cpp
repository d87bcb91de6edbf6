#include "app/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

/// A number that a double cannot hold.
struct HugeNumber {
    std::size_t ordinal;  ///< How many numbers of the text come before it.
    double value;         ///< The infinity of its sign.
    std::string text;
};

/// Whether the text is a number as the grammar writes it.
bool IsJsonNumber(std::string_view text) {
    const auto skipDigits = [&text] {
        const std::size_t count = std::min(text.find_first_not_of("0123456789"), text.size());
        text.remove_prefix(count);
        return count;
    };
    const auto skip = [&text](std::string_view characters) {
        const bool found = !text.empty() && characters.find(text.front()) != std::string_view::npos;
        if (found) text.remove_prefix(1);
        return found;
    };
    skip("-");
    if (!skip("0") && skipDigits() == 0) return false;
    if (skip(".") && skipDigits() == 0) return false;
    if (skip("eE")) {
        skip("+-");
        if (skipDigits() == 0) return false;
    }
    return text.empty();
}

/// Just after the closing quote of the string whose opening quote is at `at`, or the text's end.
std::size_t AfterString(std::string_view json, std::size_t at) {
    constexpr std::string_view kEndOrEscape = "\"\\";
    // An escape is two characters, the second of which may be a quote.
    for (at = json.find_first_of(kEndOrEscape, at + 1); at != std::string_view::npos;
         at = json.find_first_of(kEndOrEscape, at + 2)) {
        if (json[at] == '"') return at + 1;
    }
    return json.size();
}

/// Writes each number that a double cannot hold as 0, where it is a number of the grammar outside
/// a string, and says which they were. In valid JSON, the numbers are the runs of these characters
/// that start with a digit or a minus outside strings; a text that is not JSON stays so.
std::vector<HugeNumber> TameHugeNumbers(std::string& json) {
    constexpr std::string_view kNumberCharacters = "+-.0123456789Ee";
    std::vector<HugeNumber> huge;
    std::string tamed;
    std::size_t copied = 0;
    std::size_t ordinal = 0;
    for (std::size_t at = 0; at < json.size();) {
        const char first = json[at];
        if (first == '"') {
            at = AfterString(json, at);
            continue;
        }
        if (first != '-' && (first < '0' || first > '9')) {
            ++at;
            continue;
        }
        const std::size_t end =
            std::min(json.find_first_not_of(kNumberCharacters, at), json.size());
        std::string number = json.substr(at, end - at);
        if (const double value = std::strtod(number.c_str(), nullptr);
            !std::isfinite(value) && IsJsonNumber(number)) {
            huge.push_back({ordinal, value, std::move(number)});
            tamed.append(json, copied, at - copied) += '0';
            copied = end;
        }
        ++ordinal;
        at = end;
    }
    if (!huge.empty()) json = tamed.append(json, copied);
    return huge;
}

/// Hands on the events of a text that `TameHugeNumbers` went through, with the huge numbers in
/// the places of the zeros that stand for them.
class HugeNumberRestorer final : public Json::json_sax_t {
public:
    HugeNumberRestorer(Json::json_sax_t& handler, std::span<const HugeNumber> huge)
        : handler_(handler), huge_(huge) {}

    bool null() override { return handler_.null(); }
    bool boolean(bool value) override { return handler_.boolean(value); }
    bool number_integer(std::int64_t value) override {
        const HugeNumber* huge = Next();
        return huge ? Restore(*huge) : handler_.number_integer(value);
    }
    bool number_unsigned(std::uint64_t value) override {
        const HugeNumber* huge = Next();
        return huge ? Restore(*huge) : handler_.number_unsigned(value);
    }
    bool number_float(double value, const std::string& text) override {
        const HugeNumber* huge = Next();
        return huge ? Restore(*huge) : handler_.number_float(value, text);
    }
    bool string(std::string& value) override { return handler_.string(value); }
    bool binary(Json::binary_t& value) override { return handler_.binary(value); }
    bool parse_error(std::size_t position, const std::string& token,
                     const Json::exception& error) override {
        return handler_.parse_error(position, token, error);
    }

    bool start_array(std::size_t size) override { return handler_.start_array(size); }
    bool end_array() override { return handler_.end_array(); }
    bool start_object(std::size_t size) override { return handler_.start_object(size); }
    bool key(std::string& name) override { return handler_.key(name); }
    bool end_object() override { return handler_.end_object(); }

private:
    /// Counts a number, and gives the huge one that it stands for, if it stands for one.
    const HugeNumber* Next() {
        const std::size_t ordinal = ordinal_++;
        if (huge_.empty() || huge_.front().ordinal != ordinal) return nullptr;
        const HugeNumber* huge = &huge_.front();
        huge_ = huge_.subspan(1);
        return huge;
    }

    bool Restore(const HugeNumber& huge) { return handler_.number_float(huge.value, huge.text); }

    Json::json_sax_t& handler_;
    std::span<const HugeNumber> huge_;  ///< Those still to come.
    std::size_t ordinal_ = 0;
};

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

bool ReadJsonEventsWithHugeNumbers(std::string& json, Json::json_sax_t& handler) {
    // The parser refuses a whole text for one such number, and JavaScript takes it.
    const std::vector<HugeNumber> huge = TameHugeNumbers(json);
    if (huge.empty()) return false;
    HugeNumberRestorer restorer(handler, huge);
    return Json::sax_parse(json, &restorer);
}

std::optional<Json> ParseJson(const TextValue& text, std::size_t maxDepth) {
    JsonBuilder builder(maxDepth);
    const auto start = [&]() -> JsonBuilder& {
        builder.Restart(maxDepth);
        return builder;
    };
    if (!ReadJsonEvents(text, start)) return std::nullopt;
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
    if (value.is_number_float() && std::isinf(value.get<double>())) {
        return value.get<double>() > 0 ? "Infinity"_t : "-Infinity"_t;
    }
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
