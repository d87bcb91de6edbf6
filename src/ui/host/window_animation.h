#pragma once

#include "ui/framework/handles.h"

namespace limitup {

/// How a window opens or closes. Any value not named here acts as `BottomEdge`.
enum class WindowAnimation {
    None = 0,
    Fade = 1,
    Zoom = 2,  ///< Only closes; it opens as `BottomEdge` does.
    LeftEdge = 3,
    RightEdge = 4,
    TopEdge = 5,
    BottomEdge = 6,
    Centre = 7,  ///< Grows from the centre, or shrinks to it.
};

// Both play with painting suspended and dispatch messages between frames, so anything may happen
// meanwhile; they end at once when the host does, or when the window changes its size.

/// Shows the window. `duration` is in milliseconds; `Centre` keeps a pace of its own.
void PlayOpenAnimation(HostHandle host, WindowAnimation animation, bool blur, int duration);

/// Leaves the window layered and fully transparent. `None` does nothing.
void PlayCloseAnimation(HostHandle host, WindowAnimation animation, bool blur);

}  // namespace limitup
