#pragma once

#include <optional>

#include "ui/framework/drawing/surface.h"
#include "ui/framework/handles.h"

// A control draws only inside a paint pass:
//
//     const auto paint = BeginControlPaint(Handle(), {.commit = true});
//     if (!paint) return;
//     FillRectF(paint->graphics, paint->rect, colour_);
//     EndControlPaint(*paint);
//
// Both ends are calls outwards. The control lives when the first answers a context; after the
// second it may not.

namespace limitup {

struct PaintOptions {
    /// The part to paint, in the surface's coordinates; all of it unless given.
    std::optional<RectF> rect;
    /// Clear that part first, and show the result at the end. Without it the class does both.
    bool commit = false;
    /// With `commit`: the class sets every pixel of the part, so there is nothing to clear.
    bool overwrites = false;
};

struct PaintContext {
    ControlHandle control = ControlHandle::None;
    HWND window = nullptr;
    GpGraphics* graphics = nullptr;  ///< On the control's surface: all drawing goes here.
    RectF rect;                      ///< In the surface's coordinates.
    bool commit = false;

    HostHandle host = HostHandle::None;
    HDC windowDc = nullptr;
    HDC backDc = nullptr;
    GpGraphics* backGraphics = nullptr;
    Surface* surface = nullptr;
};

/// Nothing for a control that is not live, or does not outlive the call.
std::optional<PaintContext> BeginControlPaint(ControlHandle control,
                                              const PaintOptions& options = {});

/// After a committed pass, starts the control's transition if it is armed, and else has the host
/// repaint its bounds. A hidden control, or one whose redraw is suspended, does neither.
void EndControlPaint(const PaintContext& context);

/// Ends a pass that was not committed, and has the host repaint only the part that was painted.
void EndPartialPaint(const PaintContext& context);

/// The context alone, with no clearing and no hook.
std::optional<PaintContext> FillPaintContext(ControlHandle control,
                                             const PaintOptions& options = {});

/// The graphics on the control's surface, for measuring outside a pass.
GpGraphics* ControlGraphics(ControlHandle control);

/// Draws the dashed frame around the painted part if the control was focused by the keyboard.
void DrawKeyboardFocus(const PaintContext& context);

}  // namespace limitup
