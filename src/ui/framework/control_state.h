#pragma once

#include <typeinfo>
#include <vector>

#include "runtime/system_handles.h"
#include "runtime/text_value.h"
#include "ui/framework/drawing/surface.h"
#include "ui/framework/event_table.h"

namespace limitup {

enum class ControlType {
    None = 0,
    CaptionButton = 1,
    Button = 2,  ///< An image button until it receives WM_CREATE.
    Label = 3,
    PictureBox = 4,
    ImageButton = 6,
    ListView = 8,
    EditBox = 9,
    ComboBox = 15,
    ScrollBar = 19,
    MenuItem = 20,
    OnePixel = 21,  ///< Its surface is 1 x 1, whatever its bounds are.
    MonthCalendar = 1670,
};

/// How a control gets from its old look to its new one. A slide pushes the old look out.
enum class TransitionKind {
    CrossFade = 0,
    SlideFromTop = 1,
    SlideFromBottom = 2,
    SlideFromLeft = 3,
    SlideFromRight = 4,
};

/// Siblings in paint order: the last is on top.
using ControlList = std::vector<ControlHandle>;

/// What a copy of a control takes from its source.
struct ControlSettings {
    ControlType type = ControlType::None;
    RectF bounds;  ///< In the host window's client coordinates, also for a child.
    bool visible = false;
    bool disabled = false;
    bool focusable = false;
    bool redrawEnabled = false;
    int opacity = 0;
    HCURSOR cursor = nullptr;
    TextValue toolTip;
    TextValue tag;
    EventTable events;
    int transitionInterval = 0;  ///< Milliseconds.
    int transitionFrames = 0;
    TransitionKind transitionKind = TransitionKind::CrossFade;
};

/// The record behind `ControlBase`, which the compositor and the host read.
struct ControlState : ControlSettings {
    ControlHandle handle = ControlHandle::None;
    HostHandle host = HostHandle::None;
    HWND window = nullptr;
    ControlHandle parent = ControlHandle::None;
    ControlList children;
    RectF previousBounds;
    Surface surface;
    Surface snapshot;  ///< The old look, while a transition runs.
    int transitionFrame = 0;
    WindowTimer transitionTimer;
    ControlBase* swappedObject = nullptr;
    bool beingDestroyed = false;
    bool toldOfDestroy = false;  ///< Its class has been handed WM_DESTROY.
#ifdef LIMITUP_CHECKED
    const std::type_info* createdAs = nullptr;  ///< The class that ends its life.
#endif

    bool TakesInput() const {
        return visible && !disabled;
    }
    bool IsTransitionArmed() const {
        return transitionInterval != 0 && transitionFrames != 0;
    }
    bool IsInTransition() const {
        return IsTransitionArmed() && transitionFrame != transitionFrames;
    }
};

/// Null when no such control lives.
ControlState* StateOf(ControlHandle control);

// The tree by handle. Each answers none for a control that is not live.

ControlHandle ParentOf(ControlHandle control);
ControlHandle FirstChild(ControlHandle control);
/// A copy of the list that holds the control, so it can be walked while handlers change the tree.
/// A control that is linked nowhere is alone in it.
ControlList SiblingsOf(ControlHandle control);
/// The same from `first` to the top.
ControlList SiblingsFrom(ControlHandle first);

/// Destroys `first` and the siblings above it, each with its descendants.
void DestroySiblings(ControlHandle first);
/// The same, but a control's children are gone before its own destruction begins.
void DestroyTree(ControlHandle first);

inline ControlHandle FirstOf(const ControlList& controls) {
    return controls.empty() ? ControlHandle::None : controls.front();
}
inline ControlHandle LastOf(const ControlList& controls) {
    return controls.empty() ? ControlHandle::None : controls.back();
}

}  // namespace limitup
