#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "runtime/text_value.h"
#include "runtime/value_array.h"

namespace limitup {

class JsonTree;

enum class JsonValueType {
    Other = -1,  ///< A boolean.
    Null = 0,    ///< Null or missing.
    Number = 2,
    Object = 4,
    Array = 5,
    String = 6,
};

/// Whether a text stands for itself or is JSON.
enum class JsonForm { Plain, Json };

/// One JSON value, read and changed by path.
///
/// A path is written as in JavaScript, with indexes from 0: `data.pool[3].zttj.ct`, or `[0].c`
/// when the root is an array. The empty path is the root. A `name` is a path that is not empty.
///
/// Nothing is reported: a path that is malformed or leads nowhere reads as "", 0 or false, and a
/// change through it, or with a text that is not JSON, changes nothing. Nesting deeper than 512
/// levels counts as not JSON. Half a surrogate pair, escaped without its other half, is a "?".
///
/// A copy shares its value with the source until either parses another text.
class JsonDocument {
public:
    /// Holds an empty object.
    JsonDocument() { Initialise(); }

    /// Makes the document as good as new.
    void Initialise() { StartEngine(); }
    /// Gives the document an empty object of its own. Its copies keep the old value.
    void StartEngine();
    /// Lets go of the value. Until it is started again, the document is empty and stays so.
    void Destroy() { tree_.reset(); }

    /// False, leaving a null root, when the text is not JSON or is `null`.
    bool Parse(const TextValue& json);
    static bool IsJson(const TextValue& text);

    /// For each element of the array at `array` in turn, the texts that `Text` would give for
    /// `paths` below it, read in one pass over a JSON text that keeps no more of it than an
    /// element at a time. Nothing when the text is not JSON, and no texts when it has no array
    /// at that path. An array of more than `mostElements` elements throws std::length_error as
    /// soon as the reader comes to the first element too many.
    static std::optional<std::vector<TextValue>> ReadArray(
        const TextValue& json, const TextValue& array, std::span<const TextValue> paths,
        std::size_t mostElements = std::numeric_limits<std::size_t>::max());
    /// The root as compact JSON.
    TextValue ToText() const;

    JsonValueType Type(const TextValue& path) const;
    /// In plain form a string is itself, a number has 13 significant digits and null is "".
    TextValue Text(const TextValue& path, JsonForm form = JsonForm::Plain) const;
    /// A new document with a copy of the value.
    JsonDocument Object(const TextValue& path) const;
    /// The number of an array's elements or of an object's members.
    int Count(const TextValue& path = {}) const;
    /// Writes the names of an object's members, or an array's indexes, in their order. Returns
    /// their number.
    int MemberNames(ValueArray<TextValue>& names, const TextValue& path = {}) const;

    /// False also for a member that is null.
    bool HasMember(const TextValue& name) const;
    double MemberNumber(const TextValue& name) const;
    TextValue MemberJson(const TextValue& name) const;
    /// In JSON form, an empty value counts as `{}`.
    void SetMember(const TextValue& name, const TextValue& value, JsonForm form = JsonForm::Plain);
    void SetMemberExpression(const TextValue& name, const TextValue& json);
    /// Keeps 13 significant digits.
    void SetMemberNumber(const TextValue& name, double number);
    void DeleteMember(const TextValue& name);

    JsonDocument ArrayItemObject(int index, const TextValue& path = {}) const;
    TextValue ArrayItemText(int index, const TextValue& path = {},
                            JsonForm form = JsonForm::Plain) const;
    /// Whatever is at the path becomes an empty array first, unless it is an array.
    void AppendToArray(const TextValue& value, const TextValue& path = {},
                       JsonForm form = JsonForm::Plain);
    /// Sets an element of the root. A gap before it fills with nulls.
    void SetArrayItem(int index, const TextValue& value, JsonForm form = JsonForm::Plain);
    /// Removes an element of the root; the later ones move down.
    void RemoveArrayItem(int index);

    void SetRoot(const TextValue& value, JsonForm form = JsonForm::Plain);
    /// Makes the root an empty array for `Array`, and an empty object for `Object` and `Null`.
    void Reset(JsonValueType type);
    void Clear() { Reset(JsonValueType::Object); }

private:
    explicit JsonDocument(std::shared_ptr<JsonTree> tree) : tree_(std::move(tree)) {}

    std::shared_ptr<JsonTree> tree_;
};

}  // namespace limitup
