#pragma once

#include "ui/framework/drawing/clipping.h"
#include "ui/framework/handles.h"

// The life of a transition. A paint of an armed control keeps the old look, draws the new one and
// starts a timer; each tick then recomposes the control one frame further on.

namespace limitup {

/// Before the paint: ends a running transition, shows the current look and keeps a copy of it.
void KeepOldLook(ControlHandle control);

/// After the paint: sends TransitionStarted and starts the timer.
void StartTransition(ControlHandle control);

/// Draws the control's current frame into its host's back buffer.
void StepTransition(ControlHandle control, const ClipArea& clip);

}  // namespace limitup
