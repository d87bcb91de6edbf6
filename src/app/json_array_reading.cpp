#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/json_document.h"
#include "app/json_text.h"
#include "app/json_tree.h"

namespace limitup {
namespace {

/// Goes through the parser's events once, and keeps of each element of one array only the members
/// that the paths begin with. Where a name comes again in an object, its last value counts, as in
/// a parsed document.
class ArrayReader final : public Json::json_sax_t {
public:
    ArrayReader(const std::optional<JsonPath>& array, std::vector<std::optional<JsonPath>> paths,
                std::size_t mostElements)
        : array_(array.value_or(JsonPath())),
          readsArray_(array),
          paths_(std::move(paths)),
          mostElements_(mostElements) {
        for (const std::optional<JsonPath>& path : paths_) {
            if (!path) continue;
            // A path that starts with an index, or is empty, needs all of the element.
            if (path->empty() || path->front().index) {
                wholeElements_ = true;
            } else {
                members_.push_back(path->front().name);
            }
        }
    }

    std::vector<TextValue> TakeTexts() { return std::move(texts_); }

    bool null() override {
        return Scalar([](JsonBuilder& builder) { return builder.null(); });
    }
    bool boolean(bool value) override {
        return Scalar([value](JsonBuilder& builder) { return builder.boolean(value); });
    }
    bool number_integer(std::int64_t value) override {
        return Scalar([value](JsonBuilder& builder) { return builder.number_integer(value); });
    }
    bool number_unsigned(std::uint64_t value) override {
        return Scalar([value](JsonBuilder& builder) { return builder.number_unsigned(value); });
    }
    bool number_float(double value, const std::string& text) override {
        return Scalar([&](JsonBuilder& builder) { return builder.number_float(value, text); });
    }
    bool string(std::string& value) override {
        return Scalar([&](JsonBuilder& builder) { return builder.string(value); });
    }
    bool binary(Json::binary_t&) override { return false; }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
        return false;
    }

    bool start_array(std::size_t size) override {
        return Open(false, [size](JsonBuilder& builder) { return builder.start_array(size); });
    }
    bool end_array() override {
        return Close([](JsonBuilder& builder) { return builder.end_array(); });
    }
    bool start_object(std::size_t size) override {
        return Open(true, [size](JsonBuilder& builder) { return builder.start_object(size); });
    }
    bool end_object() override {
        return Close([](JsonBuilder& builder) { return builder.end_object(); });
    }
    bool key(std::string& name) override {
        if (capturing_) return builder_.key(name);
        if (Frame& parent = frames_.back(); parent.role != Role::Other) parent.key = name;
        return true;
    }

private:
    /// What a value is to the reader.
    enum class Role {
        Other,
        OnTheWay,  ///< Lies on the array's path.
        Array,     ///< What the path leads to, whether it is an array or not.
        Element,
        Member,  ///< Of an element, and wanted.
    };

    struct Frame {
        Role role = Role::Other;
        bool isObject = false;
        std::size_t steps = 0;  ///< How much of the array's path leads here.
        std::size_t position = 0;
        std::string key;
    };

    struct Place {
        Role role = Role::Other;
        std::size_t steps = 0;
    };

    Place Enter() {
        if (frames_.empty()) return Follow(0);
        Frame& parent = frames_.back();
        const std::size_t position = parent.position++;
        switch (parent.role) {
            case Role::OnTheWay: {
                const JsonStep& step = array_[parent.steps];
                const bool next = parent.isObject ? parent.key == step.name
                                                  : step.index && *step.index == position;
                return next ? Follow(parent.steps + 1) : Place{};
            }
            case Role::Array:
                if (parent.isObject) return {};
                return {wholeElements_ ? Role::Member : Role::Element};
            case Role::Element:
                return parent.isObject && IsWanted(parent.key) ? Place{Role::Member} : Place{};
            default:
                return {};
        }
    }

    /// A value at the end of that much of the array's path.
    Place Follow(std::size_t steps) const {
        if (!readsArray_) return {};
        return {steps == array_.size() ? Role::Array : Role::OnTheWay, steps};
    }

    bool IsWanted(const std::string& name) const {
        return std::ranges::find(members_, name) != members_.end();
    }

    template <class Event>
    bool Scalar(Event event) {
        if (capturing_) return event(builder_);
        const Place place = Enter();
        if (place.role == Role::OnTheWay || place.role == Role::Array) {
            // Whatever the array was before, this value takes its place.
            ForgetElements();
        } else if (place.role == Role::Element) {
            ReadElement(Json());
        } else if (place.role == Role::Member) {
            StartCapture();
            if (!event(builder_)) return false;
            EndCapture();
        }
        return true;
    }

    template <class Event>
    bool Open(bool isObject, Event event) {
        if (capturing_) {
            ++captureDepth_;
            return event(builder_);
        }
        const Place place = Enter();
        if (place.role == Role::Member) {
            StartCapture();
            captureDepth_ = 1;
            return event(builder_);
        }
        if (place.role == Role::OnTheWay || place.role == Role::Array) ForgetElements();
        if (place.role == Role::Element) StartElement();
        frames_.push_back({.role = place.role, .isObject = isObject, .steps = place.steps});
        return frames_.size() <= kMaxJsonDepth;
    }

    template <class Event>
    bool Close(Event event) {
        if (capturing_) {
            if (!event(builder_)) return false;
            if (--captureDepth_ == 0) EndCapture();
            return true;
        }
        const Frame frame = std::move(frames_.back());
        frames_.pop_back();
        if (frame.role == Role::Element) ReadElement(frame.isObject ? element_ : Json());
        return true;
    }

    void StartCapture() {
        // Without the arrays and objects around it, the value may nest no deeper than in the
        // whole text.
        builder_.Restart(kMaxJsonDepth - frames_.size());
        capturing_ = true;
        captureDepth_ = 0;
    }

    void EndCapture() {
        Json value = builder_.TakeResult();
        capturing_ = false;
        if (wholeElements_) {
            ReadElement(value);
        } else {
            element_[frames_.back().key] = std::move(value);
        }
    }

    void ForgetElements() {
        texts_.clear();
        elements_ = 0;
    }

    void StartElement() {
        // The members of the last element leave their room.
        if (element_.is_object()) {
            element_.get_ref<Json::object_t&>().clear();
        } else {
            element_ = Json::object();
        }
    }

    void ReadElement(const Json& element) {
        if (elements_++ == mostElements_) throw std::length_error("more elements than allowed");
        for (const std::optional<JsonPath>& path : paths_) {
            texts_.push_back(path ? PlainTextOf(FindJson(element, *path)) : TextValue());
        }
    }

    JsonPath array_;
    bool readsArray_;  ///< False when the path of the array is none.
    std::vector<std::optional<JsonPath>> paths_;
    const std::size_t mostElements_;
    std::vector<std::string> members_;
    bool wholeElements_ = false;

    std::vector<Frame> frames_;  ///< The open arrays and objects outside a capture.
    JsonBuilder builder_;        ///< Of the value being captured, if any.
    bool capturing_ = false;
    int captureDepth_ = 0;
    Json element_;  ///< The wanted members of the element being read.
    std::vector<TextValue> texts_;
    std::size_t elements_ = 0;  ///< Of the array whose texts are kept.
};

}  // namespace

std::optional<std::vector<TextValue>> JsonDocument::ReadArray(const TextValue& json,
                                                              const TextValue& array,
                                                              std::span<const TextValue> paths,
                                                              std::size_t mostElements) {
    std::vector<std::optional<JsonPath>> steps;
    for (const TextValue& path : paths) steps.push_back(ParseJsonPath(path));
    const std::optional<JsonPath> arraySteps = ParseJsonPath(array);
    std::optional<ArrayReader> reader;
    const auto start = [&]() -> ArrayReader& {
        return reader.emplace(arraySteps, steps, mostElements);
    };
    if (!ReadJsonEvents(json, start)) return std::nullopt;
    return reader->TakeTexts();
}

}  // namespace limitup
