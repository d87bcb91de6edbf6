#include "ui/framework/properties.h"

#include <algorithm>
#include <utility>

#include "ui/framework/host_state.h"
#include "ui/framework/property_value.h"

namespace limitup {
namespace {

/// Hands the member that a writable property stands for to `use`.
template <class Use>
void VisitSetting(ControlState& state, ControlProperty property, Use use) {
    using enum ControlProperty;
    // clang-format off
    switch (property) {
        case Visible:            return use(state.visible);
        case Disabled:           return use(state.disabled);
        case Focusable:          return use(state.focusable);
        case RedrawEnabled:      return use(state.redrawEnabled);
        case Cursor:             return use(state.cursor);
        case Bounds:             return use(state.bounds);
        case ToolTip:            return use(state.toolTip);
        case Tag:                return use(state.tag);
        case Type:               return use(state.type);
        case TransitionFrame:    return use(state.transitionFrame);
        case Opacity:            return use(state.opacity);
        case TransitionInterval: return use(state.transitionInterval);
        case SwappedObject:      return use(state.swappedObject);
        case PreviousBounds:     return use(state.previousBounds);
        case TransitionFrames:   return use(state.transitionFrames);
        case TransitionKind:     return use(state.transitionKind);
        default:                 return;
    }
    // clang-format on
}

ControlHandle SiblingAt(ControlHandle control, int distance) {
    const ControlList siblings = SiblingsOf(control);
    const auto place = std::ranges::find(siblings, control) - siblings.begin() + distance;
    return place >= 0 && place < std::ssize(siblings) ? siblings[place] : ControlHandle::None;
}

std::intptr_t ReadStructure(const ControlState& state, ControlProperty property) {
    using enum ControlProperty;
    // clang-format off
    switch (property) {
        case Window:          return ToPropertyValue(state.window);
        case Handle:          return ToPropertyValue(state.handle);
        case Parent:          return ToPropertyValue(state.parent);
        case EventTable:      return state.events.IsEmpty() ? 0 : ToPropertyValue(state.events);
        case FirstChild:      return ToPropertyValue(FirstOf(state.children));
        case LastChild:       return ToPropertyValue(LastOf(state.children));
        case PreviousSibling: return ToPropertyValue(SiblingAt(state.handle, -1));
        case NextSibling:     return ToPropertyValue(SiblingAt(state.handle, +1));
        case Surface:         return ToPropertyValue(state.surface.Image());
        case Graphics:        return ToPropertyValue(state.surface.Graphics());
        case Host:            return ToPropertyValue(state.host);
        case Snapshot:        return ToPropertyValue(state.snapshot.Image());
        default:              return 0;
    }
    // clang-format on
}

}  // namespace

std::intptr_t GetProperty(ControlHandle control, ControlProperty property) {
    ControlState* state = StateOf(control);
    if (!state) return 0;
    std::intptr_t value = ReadStructure(*state, property);
    VisitSetting(*state, property, [&](const auto& member) { value = ToPropertyValue(member); });
    return value;
}

void SetProperty(ControlHandle control, ControlProperty property, std::intptr_t value) {
    if (ControlState* state = StateOf(control)) {
        VisitSetting(*state, property, [=](auto& member) { AssignPropertyValue(member, value); });
    }
}

std::intptr_t GetProperty(HostHandle host, HostProperty property) {
    const HostState* state = Resolve(host);
    return state ? state->ReadProperty(property) : 0;
}

void SetProperty(HostHandle host, HostProperty property, std::intptr_t value) {
    if (HostState* state = Resolve(host)) state->WriteProperty(property, value);
}

bool SwapObjectWithControl(ControlHandle control, ControlBase** variable) {
    ControlState* state = StateOf(control);
    if (!state || !variable) return false;
    state->swappedObject = std::exchange(*variable, Resolve(control));
    return true;
}

ControlBase* SwappedObjectOf(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state ? state->swappedObject : nullptr;
}

}  // namespace limitup
