/*
 * Turns the text of a path into steps and follows them down a JSON value. `FindJson` searches a
 * value it is given, while `JsonTree` walks its own root and indexes the larger objects it passes.
 * Those indexes hold pointers and name views into the tree, so `Place` and `DeleteMember` drop
 * them all before a caller can see a changed tree. A change therefore costs the next reads a fresh
 * index.
 */
#include "app/json_tree.h"

#include <algorithm>
#include <charconv>

namespace limitup {
namespace {

/// The most nulls that setting one element may put before it, so that a wild index cannot use up
/// the memory.
constexpr std::size_t kMaxGap = 1'000'000;

/// The member or element that one step leads to, looked for without an index.
const Json* ChildOf(const Json& parent, const JsonStep& step) {
    if (parent.is_object()) {
        const auto& object = parent.get_ref<const Json::object_t&>();
        const auto member = object.find(step.name);
        return member != object.end() ? &member->second : nullptr;
    }
    const bool exists = parent.is_array() && step.index && *step.index < parent.size();
    return exists ? &parent[*step.index] : nullptr;
}

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool IsNameByte(char byte) {
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    return letter || IsDigit(byte) || byte == '_' || byte == '$' || IsLeadByte(byte);
}

/// Takes `[index]` off the front of `rest`.
std::optional<JsonStep> TakeIndex(std::string_view& rest) {
    // `from_chars` takes no sign or space and reports overflow, so `[]`, `[-1]` and an index too
    // large for `size_t` are refused. `[007]` gives index 7 and the name "7".
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), index);
    rest.remove_prefix(end - rest.data());
    if (error != std::errc{} || !rest.starts_with(']')) return std::nullopt;
    rest.remove_prefix(1);
    return JsonStep{std::to_string(index), index};
}

/// Takes `.name` off the front of `rest`.
std::optional<JsonStep> TakeName(std::string_view& rest) {
    if (!rest.starts_with('.')) return std::nullopt;
    rest.remove_prefix(1);
    const std::string_view name(rest.begin(), std::ranges::find_if_not(rest, IsNameByte));
    rest.remove_prefix(name.size());
    // An index must be in brackets: `a[3]` is a path, `a.3` is not.
    if (name.empty() || IsDigit(name.front())) return std::nullopt;
    return JsonStep{std::string(name)};
}

JsonStep TakeLast(JsonPath& path) {
    JsonStep step = std::move(path.back());
    path.pop_back();
    return step;
}

}  // namespace

std::optional<JsonPath> ParseJsonPath(const TextValue& text) {
    // In code page 936, a character's second byte can be a bracket.
    std::string utf8 = text.ToUtf8();
    // With a dot in front, each step starts with its own mark: `data.pool[3]` is read as `.data`,
    // `.pool`, `[3]`. Empty text stays empty and gives the root.
    if (!utf8.empty() && !utf8.starts_with('[')) utf8.insert(utf8.begin(), '.');

    JsonPath path;
    for (std::string_view rest = utf8; !rest.empty();) {
        std::optional<JsonStep> step = rest.starts_with('[') ? TakeIndex(rest) : TakeName(rest);
        if (!step) return std::nullopt;
        path.push_back(std::move(*step));
    }
    return path;
}

const Json* FindJson(const Json& root, const JsonPath& path) {
    const Json* value = &root;
    for (const JsonStep& step : path) {
        value = ChildOf(*value, step);
        if (!value) break;
    }
    return value;
}

const Json* JsonTree::Find(const JsonPath& path) {
    return Walk(path);
}

Json* JsonTree::Place(JsonPath path) {
    Json* place = Walk(path);
    if (!place) {
        // The path cannot be empty here, since an empty one finds the root. Only the last step is
        // ever added: in `{}`, `a` becomes null, but `a.b` fails for want of `a`.
        const JsonStep last = TakeLast(path);
        Json* parent = Walk(path);
        if (!parent) return nullptr;
        if (parent->is_object()) {
            place = &(*parent)[last.name];
        } else if (parent->is_array() && last.index && *last.index <= parent->size() + kMaxGap) {
            place = &(*parent)[*last.index];
        }
    }
    // Cleared even when nothing was added, because the caller may change the value through the
    // pointer. It comes after the walks, which can fill indexes again.
    indexes_.clear();
    return place;
}

void JsonTree::DeleteMember(JsonPath path) {
    // The root cannot be removed. Once the whole path is found, its parent must exist too, so the
    // second walk needs no check.
    if (path.empty() || !Walk(path)) return;
    const JsonStep last = TakeLast(path);
    Json& parent = *Walk(path);
    indexes_.clear();
    if (parent.is_object()) {
        parent.erase(last.name);
    } else if (last.index) {
        parent[*last.index] = nullptr;
    }
}

Json* JsonTree::Walk(const JsonPath& path) {
    Json* value = &root_;
    for (const JsonStep& step : path) {
        value = Child(*value, step);
        if (!value) break;
    }
    return value;
}

Json* JsonTree::Child(Json& parent, const JsonStep& step) {
    if (parent.is_object() && parent.size() > kFewJsonMembers) {
        return Member(parent.get_ref<Json::object_t&>(), step.name);
    }
    // The tree is its own, so what it finds it may change.
    return const_cast<Json*>(ChildOf(parent, step));
}

Json* JsonTree::Member(Json::object_t& object, std::string_view name) {
    MemberIndex& index = indexes_[&object];
    // Only objects above the threshold come here, so an empty index is one just made.
    if (index.empty()) {
        for (auto& [memberName, value] : object) index.emplace(memberName, &value);
    }
    const auto entry = index.find(name);
    return entry != index.end() ? entry->second : nullptr;
}

}  // namespace limitup
