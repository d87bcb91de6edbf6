#pragma once

#include "ui/framework/drawing/geometry.h"
#include "ui/framework/handles.h"

// What lies under a point of a host window, in its client coordinates.

namespace limitup {

/// The deepest visible, enabled control under the point, among `top`, the siblings below it and
/// their descendants.
ControlHandle HitTestControls(ControlHandle top, Point point);

/// The values are the edge codes of the system's sizing loop.
enum class BorderEdge : WPARAM {
    None = 0,
    Left = WMSZ_LEFT,
    Right = WMSZ_RIGHT,
    Top = WMSZ_TOP,
    TopLeft = WMSZ_TOPLEFT,
    TopRight = WMSZ_TOPRIGHT,
    Bottom = WMSZ_BOTTOM,
    BottomLeft = WMSZ_BOTTOMLEFT,
    BottomRight = WMSZ_BOTTOMRIGHT,
};

/// The sizing border of a window of that size under the point. Shows the border's cursor too.
BorderEdge BorderZone(Point point, Size window);

}  // namespace limitup
