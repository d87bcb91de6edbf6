#include "ui/framework/paint_pass.h"

#include "ui/framework/control_base.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/host_state.h"
#include "ui/framework/transitions.h"

namespace limitup {

std::optional<PaintContext> FillPaintContext(ControlHandle control, const PaintOptions& options) {
    ControlState* state = StateOf(control);
    if (!state || !IsLive(state->host)) return std::nullopt;
    return PaintContext{
        .control = control,
        .window = state->window,
        .graphics = state->surface.Graphics(),
        .rect = options.rect.value_or(RectF{0, 0, state->bounds.width, state->bounds.height}),
        .commit = options.commit,
        .host = state->host,
        .windowDc = HostWindowDC(state->host),
        .backDc = HostBackDC(state->host),
        .backGraphics = HostBackGraphics(state->host),
        .surface = &state->surface};
}

std::optional<PaintContext> BeginControlPaint(ControlHandle control, const PaintOptions& options) {
    if (options.commit) KeepOldLook(control);
    const auto context = FillPaintContext(control, options);
    if (!context) return std::nullopt;
    if (options.commit) {
        if (!options.overwrites) context->surface->Clear(EnclosingRect(context->rect));
        ResetClip(context->graphics);
    }
    Resolve(control)->OnBeforePaint(*context);
    // The hook may have resized the control, which replaces its surface.
    return FillPaintContext(control, options);
}

void EndControlPaint(const PaintContext& context) {
    CallSlot(context.control, &ControlBase::OnAfterPaint, context);
    const ControlState* state = StateOf(context.control);
    if (!state || !context.commit || !state->redrawEnabled || !state->visible) return;
    if (state->IsTransitionArmed()) {
        StartTransition(context.control);
    } else {
        SendRepaint(state->host, state->bounds);
    }
}

void EndPartialPaint(const PaintContext& context) {
    EndControlPaint(context);
    const ControlState* state = StateOf(context.control);
    if (!state || !state->redrawEnabled || !state->visible) return;
    SendRepaint(state->host, AdjustRectF(context.rect, state->bounds.x, state->bounds.y));
}

GpGraphics* ControlGraphics(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state ? state->surface.Graphics() : nullptr;
}

void DrawKeyboardFocus(const PaintContext& context) {
    if (KeyboardFocusControl(context.host) == context.control) {
        DrawFrame(context.graphics, context.rect, BorderStyle::Dashed);
    }
}

}  // namespace limitup
