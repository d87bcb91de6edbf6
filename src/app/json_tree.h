#pragma once

// Paths into a JSON value. Only `JsonDocument`'s own sources include this.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/json_text.h"
#include "runtime/text_value.h"

namespace limitup {

/// One step down: `.name` or `[index]`. In an object, `[3]` is the member "3".
struct JsonStep {
    std::string name;
    std::optional<std::size_t> index;
};

using JsonPath = std::vector<JsonStep>;

/// Nothing when the text is not a path.
std::optional<JsonPath> ParseJsonPath(const TextValue& text);

/// What `JsonTree::Find` finds, in a value that is read once.
const Json* FindJson(const Json& root, const JsonPath& path);

/// The value that a `JsonDocument` and its copies share. Pointers into it last until it changes.
class JsonTree {
public:
    explicit JsonTree(Json root) : root_(std::move(root)) {}

    /// Null when there is no such value.
    const Json* Find(const JsonPath& path);
    /// The value, for changing it. A missing last step is added as null; null when the parent is
    /// missing or cannot hold that step.
    Json* Place(JsonPath path);
    /// Removes a member. An element becomes null, so that the others keep their indexes.
    void DeleteMember(JsonPath path);

private:
    using MemberIndex = std::map<std::string_view, Json*>;

    Json* Walk(const JsonPath& path);
    Json* Child(Json& parent, const JsonStep& step);
    /// Through an index of the object's members, made on first use.
    Json* Member(Json::object_t& object, std::string_view name);

    Json root_;
    /// Of the large objects read since the last change.
    std::map<const Json::object_t*, MemberIndex> indexes_;
};

}  // namespace limitup
