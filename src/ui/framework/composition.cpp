#include "ui/framework/composition.h"

#include <iterator>
#include <optional>
#include <utility>

#include "ui/framework/control_base.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/host_state.h"
#include "ui/framework/raw_memory.h"
#include "ui/framework/transitions.h"

namespace limitup {
namespace {

DibSurface& Scratch() {
    static DibSurface scratch;
    return scratch;
}

/// One walk over a host's tree. Any question put to a control can destroy controls or the host,
/// so it holds nothing but handles.
class Compositor {
public:
    enum class Pass { DirtyArea, NewBackground, NewBackgroundWithNotice };

    /// `unrestored` is a part of the back buffer that is yet to get the background layer. The
    /// first control that covers it with its own pixels is laid straight onto that layer.
    Compositor(HostHandle host, Pass pass, std::optional<Rect> unrestored = {})
        : host_(host), pass_(pass), unrestored_(unrestored) {}

    void ComposeSiblings(ControlHandle first, ClipArea clip) {
        for (const ControlHandle control : SiblingsFrom(first)) {
            if (!IsWanted(control, clip)) continue;
            if (pass_ == Pass::NewBackgroundWithNotice) {
                DispatchControlMessage(control, ControlMessage::BackgroundChanged);
            }
            Draw(control, clip);

            const ControlState* state = StateOf(control);
            if (!state || state->children.empty()) continue;
            ComposeSiblings(FirstOf(state->children), clip.Within(EnclosingRect(state->bounds)));
            // Only the extent of a clip outlasts a descent, not its rounded corners.
            clip = ClipArea(clip.Bounds());
        }
    }

    /// Gives the background to the part that no control has covered.
    void Restore() {
        const HostState* host = Resolve(host_);
        if (host && unrestored_) {
            CopyPixels(host->backBuffer.Pixels(), *unrestored_, host->backgroundLayer.Pixels());
        }
        unrestored_.reset();
    }

private:
    bool IsWanted(ControlHandle control, const ClipArea& clip) const {
        const ControlState* state = StateOf(control);
        return state && state->visible &&
               (pass_ != Pass::DirtyArea ||
                RectsIntersect(MakeRectF(clip.Bounds()), state->bounds));
    }

    void Draw(ControlHandle control, const ClipArea& clip) {
        const ControlState* state = StateOf(control);
        if (!state) return;
        if (state->disabled) {
            // The question may come back with a repaint of its own, over the background.
            Restore();
            const bool dimmed = DispatchControlMessage(control, ControlMessage::QueryDisabledLook,
                                                       0, 1) == kUnhandled;
            DrawLook(control, clip, dimmed ? OpacityOf(control) / 2 : OpacityOf(control));
        } else if (pass_ != Pass::DirtyArea || !state->IsInTransition()) {
            DrawLook(control, clip, state->opacity);
        } else {
            Restore();
            if (!ClassDrawsFrame(*state, clip)) StepTransition(control, clip);
        }
    }

    void DrawLook(ControlHandle control, const ClipArea& clip, int opacity) {
        const HostState* host = Resolve(host_);
        const ControlState* state = StateOf(control);
        if (!host || !state) return;
        if (unrestored_ && Covers(*host, *state, clip, *unrestored_)) {
            BlendPixelsOver(host->backBuffer.Pixels(), *unrestored_, host->backgroundLayer.Pixels(),
                            state->surface.Pixels(), Truncated(state->bounds).Origin(), opacity);
            unrestored_.reset();
            return;
        }
        Restore();
        ComposeLook(host->backBuffer, clip, state->surface, state->bounds, opacity);
    }

    /// Whether the control's own pixels, unscaled, and the background lie under all of `area`, and
    /// the clip is that area.
    static bool Covers(const HostState& host, const ControlState& control, const ClipArea& clip,
                       const Rect& area) {
        const Point origin = Truncated(control.bounds).Origin();
        const Size size = control.surface.Pixels().size;
        const Rect place{origin.x, origin.y, size.width, size.height};
        const auto covers = [&area](const Rect& rect) { return Intersection(rect, area) == area; };
        return MakeRectF(place) == control.bounds && covers(place) &&
               covers(RectOf(host.backgroundLayer.Pixels().size)) &&
               std::distance(clip.begin(), clip.end()) == 1 && *clip.begin() == area;
    }

    bool ClassDrawsFrame(const ControlState& control, const ClipArea& clip) const {
        const FrameContext context{.backDc = HostBackDC(host_),
                                   .graphics = HostBackGraphics(host_),
                                   .scratchDc = Scratch().Dc(),
                                   .scratchGraphics = Scratch().Graphics(),
                                   .surface = control.surface.Image(),
                                   .snapshot = control.snapshot.Image(),
                                   .rect = control.bounds,
                                   .clip = MakeRectF(clip.Bounds()),
                                   .frame = control.transitionFrame,
                                   .frames = control.transitionFrames};
        clip.ApplyTo(context.graphics);
        const LRESULT answer = DispatchControlMessage(
            control.handle, ControlMessage::DrawTransitionFrame, 0, Identity(&context));
        ResetClip(HostBackGraphics(host_));
        return answer >= 1;
    }

    HostHandle host_;
    Pass pass_;
    std::optional<Rect> unrestored_;
};

}  // namespace

void RepaintRect(HostHandle host, const RectF& area, Present present) {
    const HostState* state = Resolve(host);
    if (!state || state->IsPaintingSuspended()) return;
    const Rect dirty = Intersection(EnclosingRect(area), RectOf(state->size));

    Compositor compositor(host, Compositor::Pass::DirtyArea, dirty);
    compositor.ComposeSiblings(FirstOf(state->topLevel), state->controlClip
                                                             ? state->controlClip->Within(dirty)
                                                             : ClipArea(dirty));
    compositor.Restore();
    if (present == Present::Yes) PresentControl(host, MakeRectF(dirty));
}

void ComposeControls(HostHandle host, ControlHandle first, ClipArea clip) {
    Compositor(host, Compositor::Pass::DirtyArea).ComposeSiblings(first, std::move(clip));
}

void ComposeAllControls(HostHandle host, ControlHandle first, ClipArea clip, bool notify) {
    using enum Compositor::Pass;
    Compositor(host, notify ? NewBackgroundWithNotice : NewBackground)
        .ComposeSiblings(first, std::move(clip));
}

void ComposeLook(const DibSurface& target, const ClipArea& clip, const Surface& look,
                 const RectF& bounds, int opacity) {
    const Point origin = Truncated(bounds).Origin();
    if (MakeRectF(origin.x, origin.y, look.Width(), look.Height()) == bounds) {
        const PixelView pixels = target.Pixels();
        for (const Rect& part : clip) BlendPixels(pixels, part, look.Pixels(), origin, opacity);
    } else if (look) {
        // Between pixels, or stretched: only GDI+ can do that.
        clip.ApplyTo(target.Graphics());
        DrawImageWithOpacity(target.Graphics(), look.Image(), bounds, opacity);
        ResetClip(target.Graphics());
    }
}

void PresentControl(HostHandle host, const RectF& area) {
    const HostState* state = Resolve(host);
    if (!state || state->IsPaintingSuspended()) return;
    if (state->IsLayered()) {
        PresentLayered(state->window, state->backBuffer);
        return;
    }
    const Rect part = Truncated(area);
    BitBlt(HostWindowDC(host), part.x, part.y, part.width, part.height, state->backBuffer.Dc(),
           part.x, part.y, SRCCOPY);
}

void PresentLayered(HWND window, const DibSurface& source) {
    SIZE size{source.Bounds().width, source.Bounds().height};
    POINT origin{};
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, kOpaque, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, source.Dc(), &origin, 0, &perPixel,
                        ULW_ALPHA);
}

void EnsureScratchSurface(Size size) {
    const Rect needed = Union(Scratch().Bounds(), RectOf(size));
    if (needed == Scratch().Bounds()) return;
    LiveObject::Permanent([&] {
        CreateBackBuffer(Scratch(), {needed.width, needed.height});
        return &Scratch();
    });
}

const DibSurface& ScratchSurface() {
    return Scratch();
}

int OpacityOf(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state ? state->opacity : 0;
}

}  // namespace limitup
