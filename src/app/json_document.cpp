#include "app/json_document.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "app/json_text.h"
#include "app/json_tree.h"
#include "runtime/numbers.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

using SharedTree = std::shared_ptr<JsonTree>;

TextValue ItemPath(const TextValue& array, int index) {
    return array + "["_t + ToText(index) + "]"_t;
}

const Json* Find(const SharedTree& tree, const TextValue& pathText) {
    const std::optional<JsonPath> path = ParseJsonPath(pathText);
    return tree && path ? tree->Find(*path) : nullptr;
}

const Json* FindMember(const SharedTree& tree, const TextValue& name) {
    return name.IsEmpty() ? nullptr : Find(tree, name);
}

TextValue TextOf(const Json* value, JsonForm form) {
    if (!value) return {};
    return form == JsonForm::Json ? JsonText(*value) : PlainText(*value);
}

/// The value that a text gives, if it can lie `depth` levels below the root.
std::optional<Json> MakeValue(const TextValue& text, JsonForm form, std::size_t depth) {
    if (depth > kMaxJsonDepth) return std::nullopt;
    if (form == JsonForm::Json) return ParseJson(text, kMaxJsonDepth - depth);
    return std::make_optional<Json>(text.ToUtf8());
}

void Assign(const SharedTree& tree, const TextValue& pathText, const TextValue& text,
            JsonForm form) {
    const std::optional<JsonPath> path = ParseJsonPath(pathText);
    if (!tree || !path) return;
    std::optional<Json> value = MakeValue(text, form, path->size());
    if (!value) return;
    if (Json* place = tree->Place(*path)) *place = std::move(*value);
}

}  // namespace

void JsonDocument::StartEngine() {
    tree_ = std::make_shared<JsonTree>(Json::object());
}

bool JsonDocument::Parse(const TextValue& json) {
    if (!tree_) return false;
    tree_ = std::make_shared<JsonTree>(ParseJson(json).value_or(nullptr));
    return Type({}) != JsonValueType::Null;
}

bool JsonDocument::IsJson(const TextValue& text) {
    return ParseJson(text).has_value();
}

TextValue JsonDocument::ToText() const {
    return Text({}, JsonForm::Json);
}

JsonValueType JsonDocument::Type(const TextValue& path) const {
    const Json* value = Find(tree_, path);
    if (!value || value->is_null()) return JsonValueType::Null;
    if (value->is_number()) return JsonValueType::Number;
    if (value->is_object()) return JsonValueType::Object;
    if (value->is_array()) return JsonValueType::Array;
    return value->is_string() ? JsonValueType::String : JsonValueType::Other;
}

TextValue JsonDocument::Text(const TextValue& path, JsonForm form) const {
    const Json* value = Find(tree_, path);
    return form == JsonForm::Plain ? PlainTextOf(value) : TextOf(value, form);
}

JsonDocument JsonDocument::Object(const TextValue& path) const {
    const Json* value = Find(tree_, path);
    return JsonDocument(std::make_shared<JsonTree>(value ? *value : Json()));
}

int JsonDocument::Count(const TextValue& path) const {
    const Json* value = Find(tree_, path);
    return value && value->is_structured() ? static_cast<int>(value->size()) : 0;
}

int JsonDocument::MemberNames(ValueArray<TextValue>& names, const TextValue& path) const {
    const Json* value = Find(tree_, path);
    names.Clear();
    if (value && value->is_structured()) {
        for (const auto& member : value->items()) names.Append(TextValue::FromUtf8(member.key()));
    }
    return names.Size();
}

bool JsonDocument::HasMember(const TextValue& name) const {
    const Json* value = FindMember(tree_, name);
    return value && !value->is_null();
}

double JsonDocument::MemberNumber(const TextValue& name) const {
    const Json* value = FindMember(tree_, name);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_boolean()) return value->get<bool>();
    return value->is_string() ? ToNumber(PlainText(*value)) : 0;
}

TextValue JsonDocument::MemberJson(const TextValue& name) const {
    return TextOf(FindMember(tree_, name), JsonForm::Json);
}

void JsonDocument::SetMember(const TextValue& name, const TextValue& value, JsonForm form) {
    const bool emptyJson = form == JsonForm::Json && value.IsEmpty();
    if (!name.IsEmpty()) Assign(tree_, name, emptyJson ? "{}"_t : value, form);
}

void JsonDocument::SetMemberExpression(const TextValue& name, const TextValue& json) {
    if (!json.IsEmpty()) SetMember(name, json, JsonForm::Json);
}

void JsonDocument::SetMemberNumber(const TextValue& name, double number) {
    SetMemberExpression(name, limitup::ToText(number));
}

void JsonDocument::DeleteMember(const TextValue& name) {
    const std::optional<JsonPath> path = ParseJsonPath(name);
    if (tree_ && path) tree_->DeleteMember(*path);
}

JsonDocument JsonDocument::ArrayItemObject(int index, const TextValue& path) const {
    return Object(ItemPath(path, index));
}

TextValue JsonDocument::ArrayItemText(int index, const TextValue& path, JsonForm form) const {
    return TextOf(Find(tree_, ItemPath(path, index)), form);
}

void JsonDocument::AppendToArray(const TextValue& value, const TextValue& path, JsonForm form) {
    const std::optional<JsonPath> steps = ParseJsonPath(path);
    if (!tree_ || !steps) return;
    std::optional<Json> element = MakeValue(value, form, steps->size() + 1);
    if (!element) return;
    Json* array = tree_->Place(*steps);
    if (!array) return;
    if (!array->is_array()) *array = Json::array();
    array->push_back(std::move(*element));
}

void JsonDocument::SetArrayItem(int index, const TextValue& value, JsonForm form) {
    Assign(tree_, ItemPath({}, index), value, form);
}

void JsonDocument::RemoveArrayItem(int index) {
    if (Type({}) == JsonValueType::Array && index >= 0 && index < Count()) {
        tree_->Place({})->erase(index);
    }
}

void JsonDocument::SetRoot(const TextValue& value, JsonForm form) {
    Assign(tree_, {}, value, form);
}

void JsonDocument::Reset(JsonValueType type) {
    if (type == JsonValueType::Array) {
        SetRoot("[]"_t, JsonForm::Json);
    } else if (type == JsonValueType::Object || type == JsonValueType::Null) {
        SetRoot("{}"_t, JsonForm::Json);
    }
}

}  // namespace limitup
