#include "ui/framework/transitions.h"

#include <algorithm>
#include <optional>

#include "ui/framework/composition.h"
#include "ui/framework/control_base.h"
#include "ui/framework/host_state.h"

namespace limitup {
namespace {

/// The handle itself is the id of the class's own timer.
constexpr UINT_PTR kTimerIdOffset = 1;

/// The way that both looks travel, as a unit vector.
std::optional<Point> SlideDirection(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::SlideFromTop:
            return Point{0, 1};
        case TransitionKind::SlideFromBottom:
            return Point{0, -1};
        case TransitionKind::SlideFromLeft:
            return Point{1, 0};
        case TransitionKind::SlideFromRight:
            return Point{-1, 0};
        default:
            return std::nullopt;
    }
}

void DrawCrossFade(const ControlState& control, const DibSurface& back, const ClipArea& clip) {
    const DibSurface& scratch = ScratchSurface();
    CopyPixels(scratch.Pixels(), clip.Bounds(), back.Pixels());
    ComposeLook(back, clip, control.snapshot, control.bounds, control.opacity);
    ComposeLook(scratch, clip, control.surface, control.bounds, control.opacity);

    const double progress = static_cast<double>(control.transitionFrame) * control.opacity;
    const int weight = ToInt(progress / control.transitionFrames);
    for (const Rect& part : clip) MixPixels(back.Pixels(), part, scratch.Pixels(), {}, weight);
}

void DrawSlide(const ControlState& control, Point direction, const DibSurface& back,
               const ClipArea& clip) {
    const Rect bounds = Truncated(control.bounds);
    const int extent = direction.x != 0 ? bounds.width : bounds.height;
    const int travelled = extent / control.transitionFrames * control.transitionFrame;
    const auto draw = [&](const Surface& look, int offset) {
        const Point origin{bounds.x + direction.x * offset, bounds.y + direction.y * offset};
        for (const Rect& part : clip) BlendPixels(back.Pixels(), part, look.Pixels(), origin);
    };
    draw(control.snapshot, travelled);
    draw(control.surface, travelled - extent);
}

}  // namespace

void KeepOldLook(ControlHandle control) {
    ControlState* state = StateOf(control);
    if (!state) return;
    state->snapshot = {};
    const HostState* host = Resolve(state->host);
    if (!state->IsTransitionArmed() || !host) return;

    state->transitionTimer.Stop();
    state->transitionFrame = state->transitionFrames;
    if (host->IsPaintingSuspended()) return;
    RepaintRect(state->host, state->bounds);
    if (IsLive(control)) state->snapshot = state->surface;
}

void StartTransition(ControlHandle control) {
    ControlState* state = StateOf(control);
    if (!state) return;
    state->transitionFrame = 0;
    DispatchControlMessage(control, ControlMessage::TransitionStarted);
    if (!IsLive(control)) return;
    state->transitionTimer.Start(state->window, ToParam(control) + kTimerIdOffset,
                                 state->transitionInterval, ControlBase::TransitionTimerProc);
}

void StepTransition(ControlHandle control, const ClipArea& clip) {
    const ControlState* state = StateOf(control);
    const HostState* host = state ? Resolve(state->host) : nullptr;
    if (!host || state->transitionFrames == 0) return;

    const ClipArea inside = clip.Within(EnclosingRect(state->bounds));
    if (state->transitionKind == TransitionKind::CrossFade) {
        DrawCrossFade(*state, host->backBuffer, inside);
    } else if (const auto direction = SlideDirection(state->transitionKind)) {
        DrawSlide(*state, *direction, host->backBuffer, inside);
    }
}

void CALLBACK ControlBase::TransitionTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    const ControlHandle control = ControlFromParam(timerId - kTimerIdOffset);
    ControlState* state = StateOf(control);
    // Killing a timer leaves a tick that is already in the queue.
    if (!state || !state->transitionTimer.IsRunning()) return;

    state->transitionFrame = std::min(state->transitionFrame + 1, state->transitionFrames);
    RepaintRect(state->host, state->bounds);
    if (!IsLive(control) || state->transitionFrame < state->transitionFrames) return;

    state->transitionTimer.Stop();
    state->snapshot = {};
    DispatchControlMessage(control, ControlMessage::TransitionFinished);
}

}  // namespace limitup
