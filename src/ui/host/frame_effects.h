#pragma once

#include "ui/framework/host_state.h"

// The parts of a host window's frame, in its client coordinates. Corner sizes are diameters.

namespace limitup {

/// How far inside the window a rounded rectangle lies, and how round it is unless it is square.
struct RoundedInset {
    int inset = 0;
    int corner = 0;
};

/// What a window with a frame shows of itself, when it is opaque.
inline constexpr RoundedInset kWindowOutline{6, 5};

struct EdgeGlowOptions {
    int band = 100;  ///< Pixels; half the rectangle where that is no larger.
    bool top = false;
    bool left = false;
    bool bottom = false;
    bool right = false;
    int offset = 6;  ///< Moves the bottom and right bands down and to the right.
};

/// Fades the chosen edges of a picture into a colour.
void DrawEdgeGlow(GpGraphics* graphics, const RectF& picture, Rgb colour,
                  const EdgeGlowOptions& options);

/// Four ever fainter rings, the first on `body` and each one pixel further out.
void DrawShadow(GpGraphics* graphics, const RectF& body, FrameStyle style, Rgb colour);

OwnedGdiRegion RoundRectRegion(Size window, RoundedInset shape, FrameStyle style);

/// Cuts the window to that shape; to one pixel more while it is maximised.
void SetRoundWindowRegion(HWND window, Size size, RoundedInset shape, FrameStyle style);

/// The blur behind a window that is fully shown.
void BlurBehindBody(HWND window, Size size, FrameStyle style, WindowAlpha alpha);

}  // namespace limitup
