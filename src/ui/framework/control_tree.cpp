/*
 * Keeps the controls of a host as a tree of handles and takes parts of it down. A linked control
 * stands in one list, its parent's children or its host's top level, and Link, Unlink, Reparent
 * and SetZOrder all find that list through HomeListOf. Destruction walks copies of these lists and
 * reaches each control by handle, because handlers may change the tree meanwhile.
 */
#include <algorithm>

#include "ui/framework/control_base.h"
#include "ui/framework/host_state.h"

namespace limitup {
namespace {

/// The list that the control belongs in; null when its parent or its host is gone.
ControlList* HomeListOf(const ControlState& control) {
    if (control.parent != ControlHandle::None) {
        ControlState* parent = StateOf(control.parent);
        return parent ? &parent->children : nullptr;
    }
    HostState* host = Resolve(control.host);
    return host ? &host->topLevel : nullptr;
}

// A control counts as its own ancestor here. The climb ends at the candidate or past the top,
// where ParentOf gives None.
bool IsSelfOrAncestor(ControlHandle candidate, ControlHandle control) {
    while (control != ControlHandle::None && control != candidate) control = ParentOf(control);
    return control == candidate;
}

bool CanAdopt(const ControlParent& parent, const ControlState& child) {
    if (parent.control == ControlHandle::None) {
        // With no parent control the child becomes top level, which is possible only in the window
        // it already lives in.
        return !parent.window || parent.window == child.window;
    }
    const ControlState* control = StateOf(parent.control);
    // A control must not move into itself or its own subtree: with C in B and B in A, putting A
    // into C would close a loop, and recursive walks such as OffsetDescendants would never end.
    return control && control->host == child.host && !control->beingDestroyed &&
           !IsSelfOrAncestor(child.handle, parent.control);
}

}  // namespace

ControlState* StateOf(ControlHandle control) {
    ControlBase* object = Resolve(control);
    return object ? &object->state_ : nullptr;
}

ControlHandle ParentOf(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state ? state->parent : ControlHandle::None;
}

ControlHandle FirstChild(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state ? FirstOf(state->children) : ControlHandle::None;
}

ControlList SiblingsOf(ControlHandle control) {
    const ControlState* state = StateOf(control);
    if (!state) return {};
    const ControlList* list = HomeListOf(*state);
    return list && std::ranges::count(*list, control) != 0 ? *list : ControlList{control};
}

ControlList SiblingsFrom(ControlHandle first) {
    ControlList siblings = SiblingsOf(first);
    // Drops the siblings below: from b, the list a, b, c becomes b, c. For a control that is not
    // live the list is empty already.
    siblings.erase(siblings.begin(), std::ranges::find(siblings, first));
    return siblings;
}

void DestroySiblings(ControlHandle first) {
    for (const ControlHandle control : SiblingsFrom(first))
        CallSlot(control, &ControlBase::Destroy);
}

void DestroyTree(ControlHandle first) {
    for (const ControlHandle control : SiblingsFrom(first)) {
        // One level is enough, since Destroy takes down the children of each control it is called
        // on.
        DestroySiblings(FirstChild(control));
        CallSlot(control, &ControlBase::Destroy);
    }
}

// The front of the list is painted first, hence the bottom. Nothing here looks for a duplicate, so
// a linked control must be unlinked first.
void ControlBase::Link(ZOrder position) {
    if (ControlList* list = HomeListOf(state_)) {
        list->insert(position == ZOrder::Bottom ? list->begin() : list->end(), Handle());
    }
}

void ControlBase::Unlink() {
    if (ControlList* list = HomeListOf(state_)) std::erase(*list, Handle());
}

void ControlBase::Reparent(ControlParent parent) {
    // The window is never the parent that is kept, so it always counts as a new one.
    const bool sameParent = !parent.window && parent.control == Parent();
    if (sameParent || !CanAdopt(parent, state_)) return;
    // Unlink finds the old list through the present parent, so it has to run before the parent
    // changes. The bounds stay as they are, being relative to the window and not to the parent.
    Unlink();
    state_.parent = parent.control;
    Link(ZOrder::Top);
    Invalidate();
}

void ControlBase::SetZOrder(ZOrder position, Redraw redraw) {
    Unlink();
    Link(position);
    if (redraw == Redraw::Yes) Invalidate();
}

}  // namespace limitup
