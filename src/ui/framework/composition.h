#pragma once

#include "ui/framework/drawing/clipping.h"
#include "ui/framework/drawing/dib_surface.h"
#include "ui/framework/handles.h"

// From control surfaces to the screen. Rectangles are in the host window's client coordinates.
// Composing asks questions of controls, so it is a call outwards.

namespace limitup {

/// What a class needs to draw one frame of its own transition, valid until its handler returns or
/// calls outwards. The graphics is clipped to what is being repainted.
struct FrameContext {
    HDC backDc = nullptr;
    GpGraphics* graphics = nullptr;
    HDC scratchDc = nullptr;
    GpGraphics* scratchGraphics = nullptr;
    GpImage* surface = nullptr;   ///< The new look.
    GpImage* snapshot = nullptr;  ///< The old look; may be null.
    RectF rect;                   ///< The control's bounds.
    RectF clip;
    int frame = 0;
    int frames = 0;
};

enum class Present : bool { No, Yes };

/// Restores an area of the back buffer from the background layer and composes the controls over
/// it. Does nothing while painting is suspended.
void RepaintRect(HostHandle host, const RectF& area, Present present = Present::Yes);

/// Draws `first` and the siblings above it into the back buffer, each under its children.
void ComposeControls(HostHandle host, ControlHandle first, ClipArea clip);

/// The same after a change of background: transitions show their end, and with `notify` every
/// visible control first gets BackgroundChanged.
void ComposeAllControls(HostHandle host, ControlHandle first, ClipArea clip, bool notify);

/// Lays a control's look over the target at its bounds.
void ComposeLook(const DibSurface& target, const ClipArea& clip, const Surface& look,
                 const RectF& bounds, int opacity);

/// Shows an area of the back buffer; a layered window is always shown whole. Does nothing while
/// painting is suspended.
void PresentControl(HostHandle host, const RectF& area);

/// Makes `source` the picture and the size of a layered window.
void PresentLayered(HWND window, const DibSurface& source);

/// Grows the surface that all hosts share for cross-fades. What it showed is lost.
void EnsureScratchSurface(Size size);
const DibSurface& ScratchSurface();

/// The control's opacity; 0 when it is not live.
int OpacityOf(ControlHandle control);

}  // namespace limitup
