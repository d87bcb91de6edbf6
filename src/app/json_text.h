#pragma once

// JSON values to and from text. Only `JsonDocument`'s own sources include this.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/text_value.h"

namespace limitup {

/// Its strings and names are UTF-8.
using Json = nlohmann::ordered_json;

/// Copying and writing a value recurse, so no value may nest deeper than this.
inline constexpr std::size_t kMaxJsonDepth = 512;

/// Up to this many members, going through an object beats making an index of it.
inline constexpr std::size_t kFewJsonMembers = 32;

/// Builds a value from the parser's events. The library's own builder has no limit on depth, and
/// searches all earlier members of an object for each new one.
///
/// It may also be handed the events of one value within a text that another reader goes through.
class JsonBuilder final : public Json::json_sax_t {
public:
    /// No value may have more than `maxDepth` arrays and objects open around it, its own included.
    explicit JsonBuilder(std::size_t maxDepth = kMaxJsonDepth);

    /// Makes the builder ready for another value, and keeps its memory.
    void Restart(std::size_t maxDepth);
    Json TakeResult();

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override;
    bool string(std::string& value) override { return Add(value); }
    bool binary(Json::binary_t&) override { return false; }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
        return false;
    }

    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override;
    bool start_object(std::size_t) override { return Open(); }
    bool key(std::string& name) override;
    bool end_object() override;

private:
    /// A name that comes again keeps its first place and takes its last value.
    static Json::object_t MakeObject(std::span<const std::string> names, std::span<Json> values);

    bool Add(Json value);
    bool Open();
    bool Close(Json container);

    std::size_t maxDepth_;
    std::vector<Json> values_;         ///< What the open arrays and objects hold so far.
    std::vector<std::string> names_;   ///< The names of those values that are members.
    std::vector<std::size_t> starts_;  ///< Where in `values_` each open one begins.
};

/// The text in UTF-8, as the parser is to take it: half a surrogate pair, escaped without its other
/// half, becomes "?".
std::string JsonParserInput(const TextValue& json);

/// For a text that the parser refused: when it holds numbers that a double cannot hold, hands its
/// events to the handler once more, with those numbers as the infinities that JavaScript makes of
/// them, and says whether the text is JSON. Otherwise nothing happens and the answer is no.
bool ReadJsonEventsWithHugeNumbers(std::string& json, Json::json_sax_t& handler);

/// Hands the parser's events of a text to the handler that `start` gives, and says whether the
/// text is JSON, as `JsonParserInput` and `ReadJsonEventsWithHugeNumbers` read it. The handler may
/// be started twice, and must then forget what it saw the first time.
template <class Start>
bool ReadJsonEvents(const TextValue& text, Start start) {
    // In code page 936, a character's second byte can be a backslash.
    std::string json = JsonParserInput(text);
    // The first time, the parser calls the handler's own type, not the base; most texts need
    // no second time.
    return Json::sax_parse(json, &start()) || ReadJsonEventsWithHugeNumbers(json, start());
}

/// Nothing when the text is not JSON or nests deeper than `maxDepth`. Read as `ReadJsonEvents`
/// reads it, in linear time.
std::optional<Json> ParseJson(const TextValue& text, std::size_t maxDepth = kMaxJsonDepth);

/// Compact JSON.
TextValue JsonText(const Json& value);

/// The text that JavaScript makes of the value, except that null gives "".
TextValue PlainText(const Json& value);

/// What a document reads as a value's plain text: a number has 13 significant digits, and nothing
/// gives "".
TextValue PlainTextOf(const Json* value);

}  // namespace limitup
