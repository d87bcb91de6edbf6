#pragma once

#include "ui/framework/drawing/colour.h"
#include "ui/framework/drawing/surface.h"

// The pictures that combo boxes, their lists and the month calendar share. Each is decoded when it
// is first asked for.

namespace limitup {

enum class ComboLook { Normal = 0, Hot = 1 };
enum class ComboArrow { Down = 0, Up = 1 };

/// The normal frame and the hot one, side by side.
const Surface& ComboFrameSkin();
/// The arrow that points down and the one that points up, side by side.
const Surface& ComboArrowSkin();

struct ComboFrameOptions {
    RectF centre{5, 5, 10, 16};  ///< The part of the frame's picture that stretches.
    int opacity = kOpaque;
};

void DrawComboFrame(GpGraphics* graphics, const RectF& rect, ComboLook look,
                    const ComboFrameOptions& options = {});
/// At its natural size, centred in `box`.
void DrawComboArrow(GpGraphics* graphics, const RectF& box, ComboArrow arrow);

}  // namespace limitup
