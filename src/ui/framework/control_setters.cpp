/*
 * Changes a control's settings and passes the news to the control and its host. The geometry
 * setters all end in one Move, which stores the bounds, shifts the descendants, renews the surface
 * on a change of size and notifies the host window. Handlers may destroy the control midway, so
 * its handle is taken before they run, and what follows goes through that handle or tests it
 * first.
 */
#include <cmath>

#include "ui/framework/control_base.h"
#include "ui/framework/host_state.h"

namespace limitup {
namespace {

// A child's bounds are in the host window's coordinates, so the whole subtree has to shift with
// its ancestor. The state is used without a null test: this relies on ForgetLife unlinking a
// control before its handle is revoked.
void OffsetDescendants(const ControlState& control, float dx, float dy) {
    for (const ControlHandle handle : control.children) {
        ControlState* child = StateOf(handle);
        child->bounds = AdjustRectF(child->bounds, dx, dy);
        OffsetDescendants(*child, dx, dy);
    }
}

}  // namespace

void ControlBase::Move(const Placement& placement, Redraw redraw) {
    const RectF from = Bounds();
    // A field left out keeps what its getter gives, so {.x = 30} asks for a new left edge alone.
    const Rect to{placement.x.value_or(Left()), placement.y.value_or(Top()),
                  placement.width.value_or(Width()), placement.height.value_or(Height())};
    if (MakeRectF(to) == from) return;
    state_.bounds = MakeRectF(to);
    if (!IsCreated()) return;

    state_.previousBounds = from;
    // Descendants shift by whole pixels, rounded toward zero: from 10.6 to 25 the difference is
    // 14.4, and they move by 14.
    OffsetDescendants(state_, std::trunc(state_.bounds.x - from.x),
                      std::trunc(state_.bounds.y - from.y));

    const ControlHandle self = Handle();
    const bool resized = !NearlyEqual(to.width, from.width) || !NearlyEqual(to.height, from.height);
    // A OnePixel control keeps its 1 x 1 surface at every size, so it has nothing to renew or
    // repaint.
    if (resized && Type() != ControlType::OnePixel) {
        MakeSurface();
        SendEventTo(self, ControlMessage::Resized, to.width, to.height);
        SendEventTo(self, WM_PAINT, to.width, to.height);
        if (!IsLive(self)) return;
        // A handler may have moved the control again; the area it first left is still owed.
        state_.previousBounds = from;
    }
    // The host window is told even when nothing is to be redrawn; the flag is set only for a
    // visible control.
    SendMessageW(WindowHandle(), HostMessage::ControlMoved, ToParam(self),
                 redraw == Redraw::Yes && Visible());
}

void ControlBase::Bounds(const RectF& bounds) {
    const Rect whole = Truncated(bounds);
    Move({whole.x, whole.y, whole.width, whole.height});
}

void ControlBase::Left(int x) {
    if (!NearlyEqual(x, state_.bounds.x)) Move({.x = x});
}

void ControlBase::Top(int y) {
    if (!NearlyEqual(y, state_.bounds.y)) Move({.y = y});
}

void ControlBase::Width(int width) {
    if (!NearlyEqual(width, state_.bounds.width)) Move({.width = width});
}

void ControlBase::Height(int height) {
    if (!NearlyEqual(height, state_.bounds.height)) Move({.height = height});
}

// The flag changes before the event goes out, so a handler already reads the new value.
void ControlBase::Visible(bool visible) {
    if (visible == Visible()) return;
    state_.visible = visible;
    const ControlHandle self = Handle();
    SendEvent(visible ? ControlMessage::Shown : ControlMessage::Hidden);
    CallSlot(self, &ControlBase::Invalidate);
}

void ControlBase::Disabled(bool disabled) {
    if (disabled == Disabled()) return;
    state_.disabled = disabled;
    const ControlHandle self = Handle();
    if (IsCreated()) OnDisabledChanged();
    const bool hadFocus = CallSlot(self, &ControlBase::HasFocus);
    if (!IsLive(self)) return;

    // The host forgets the focus before FocusOut is posted. No liveness test follows the posts, so
    // they must not run handlers before this method returns.
    if (hadFocus) {
        if (HostState* host = Resolve(Host())) host->focused = ControlHandle::None;
        PostEvent(ControlMessage::FocusOut);
    }
    PostEvent(ControlMessage::MouseLeave);
    Invalidate();
}

// The control may answer for itself: 1 means yes, and another handled answer means no. Only when
// it leaves the query unhandled does the host's record decide. Both handles are read first, since
// the handler may end the control or its host.
bool ControlBase::HasFocus() const {
    const ControlHandle self = Handle();
    const HostHandle host = Host();
    const LRESULT answer = SendEventTo(self, ControlMessage::QueryFocus);
    if (answer != kUnhandled) return answer == 1;
    return IsLive(host) && Resolve(host)->focused == self;
}

void ControlBase::Opacity(int opacity, Redraw redraw) {
    state_.opacity = opacity;
    const ControlHandle self = Handle();
    SendEvent(ControlMessage::OpacityChanged, 0, opacity);
    if (redraw == Redraw::Yes) CallSlot(self, &ControlBase::Invalidate);
}

// Without applyNow the text is only stored, and the host goes on showing what it had.
void ControlBase::ToolTip(const TextValue& text, bool applyNow) {
    state_.toolTip = text;
    if (applyNow) ApplyToolTip(text);
}

void ControlBase::ApplyToolTip(const TextValue& text) {
    if (HostState* host = Resolve(Host())) host->SetToolTip(Handle(), text);
}

// Zero frames leave the transition unarmed, whatever the interval. Without an interval the present
// one stays.
void ControlBase::TransitionFrames(int frames, std::optional<int> interval) {
    state_.transitionFrames = frames;
    if (interval) TransitionInterval(*interval);
}

}  // namespace limitup
