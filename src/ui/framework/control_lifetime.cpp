#include <cstdio>
#include <typeinfo>
#include <utility>

#include "ui/framework/control_base.h"
#include "ui/framework/host_state.h"
#include "ui/framework/raw_memory.h"

namespace limitup {
namespace {

/// The host that a new child of `parent` would live in; null when it can take none.
HostState* HostForChildOf(const ControlParent& parent) {
    const ControlState* control = StateOf(parent.control);
    if (control && control->beingDestroyed) return nullptr;
    HostState* host = Resolve(control ? control->host : HostOf(parent.window));
    return host && !host->beingDetached ? host : nullptr;
}

}  // namespace

ControlBase::ControlBase(const ControlBase& other)
    : state_{static_cast<const ControlSettings&>(other.state_)} {}

ControlBase::~ControlBase() {
    EndLife();
}

void ControlBase::EndLife() {
#ifdef LIMITUP_CHECKED
    // The class of the destructor that runs now. Were it not the class that the control was created
    // as, that class's members would be gone already, and its own WM_DESTROY would never come.
    if (IsCreated() && typeid(*this) != *state_.createdAs) {
        std::fprintf(stderr, "A control of class %s went without ending its life: %s\n",
                     state_.createdAs->name(), "its destructor must call EndLife first.");
        std::fflush(stderr);
        __builtin_trap();
    }
#endif
    Destroy();
    // Released by one of the handlers that its own destruction runs, it is still half alive.
    if (IsCreated()) ForgetLife();
}

ControlHandle ControlBase::Create(ControlParent parent, const RectF& bounds, ControlType type,
                                  const ControlOptions& options) {
    if (IsCreated()) return Handle();
    HostState* host = HostForChildOf(parent);
    if (!host) return ControlHandle::None;

    const ControlHandle self = IssueHandle(*this);
    state_.handle = self;
    state_.host = host->handle;
    state_.window = host->window;
    state_.parent = parent.control;
    state_.type = type;
    state_.bounds = bounds;
    state_.visible = options.visible;
    state_.disabled = false;
    state_.focusable = options.focusable;
    state_.redrawEnabled = true;
    state_.opacity = kOpaque;
    state_.cursor = options.cursor ? LoadCursorW(nullptr, options.cursor) : nullptr;
    state_.toolTip = {};
    state_.transitionInterval = options.transitionInterval;
    state_.transitionFrames = options.transitionFrames;
    state_.transitionKind = options.transitionKind;
#ifdef LIMITUP_CHECKED
    state_.createdAs = &typeid(*this);
#endif
    host->residents.push_back(self);
    Link(ZOrder::Top);
    if (Parent() != ControlHandle::None) Invalidate();
    MakeSurface();

    for (const UINT message : {WM_CREATE, WM_PAINT}) {
        SendEvent(message, Identity(state_.surface.Image()), Identity(state_.surface.Graphics()));
        if (!IsLive(self)) return ControlHandle::None;
    }
    return self;
}

void ControlBase::MakeSurface() {
    state_.surface =
        Surface(Type() == ControlType::OnePixel ? Size{1, 1} : Size{Width(), Height()});
}

void ControlBase::Destroy() {
    if (!IsCreated() || state_.beingDestroyed) return;
    const ControlHandle self = Handle();
    state_.beingDestroyed = true;
    state_.visible = false;
    Invalidate();

    DestroyTree(FirstOf(state_.children));
    if (!IsLive(self)) return;
    state_.toldOfDestroy = true;
    HandleMessage({.parent = Parent(), .handle = self, .message = WM_DESTROY});
    if (IsLive(self)) ForgetLife();
}

void ControlBase::EndAtOnce() {
    const ControlHandle self = Handle();
    state_.beingDestroyed = true;
    for (const ControlHandle child : ControlList(state_.children)) {
        CallSlot(child, &ControlBase::EndAtOnce);
    }
    if (!IsLive(self)) return;
    if (!std::exchange(state_.toldOfDestroy, true)) {
        HandleMessage({.parent = Parent(), .handle = self, .message = WM_DESTROY});
        if (!IsLive(self)) return;
    }
    ForgetLife();
}

void EndLeftoverControls(HostHandle host) {
    const HostState* state = Resolve(host);
    if (!state) return;
    for (const ControlHandle control : ControlList(state->residents)) {
        CallSlot(control, &ControlBase::EndAtOnce);
        if (!IsLive(host)) return;
    }
}

void ControlBase::ForgetLife() {
    Unlink();
    if (HostState* host = Resolve(Host())) host->Forget(Handle());
    RevokeHandle(Handle());
    // A bound routine may own this very object, so the old state goes last.
    const ControlState old = std::exchange(state_, {});
}

bool ControlBase::StartTimer(WindowTimer& timer, int milliseconds) const {
    return timer.Start(WindowHandle(), ToParam(Handle()), milliseconds);
}

}  // namespace limitup
