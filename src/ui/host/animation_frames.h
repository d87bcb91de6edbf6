#pragma once

#include <optional>
#include <vector>

#include "ui/framework/drawing/geometry.h"
#include "ui/host/window_animation.h"

// What each frame of an opening or closing animation shows, as plain data. Rectangles are in the
// coordinates of the window, and alphas run from 0 to 255.

namespace limitup {

/// Part of the window's picture, shown in its own place.
struct FrameStrip {
    Rect area;
    int alpha = 0;

    friend bool operator==(const FrameStrip&, const FrameStrip&) = default;
};

struct AnimationFrame {
    /// Where the whole picture is stretched to. Without it the frame is made of `strips`.
    std::optional<Rect> whole;
    int alpha = 0;
    std::vector<FrameStrip> strips;  ///< Blended in this order.
    std::optional<RECT> blurred;     ///< Where blur behind the window moves to, if it moves.
    int pause = 0;                   ///< Milliseconds, after the frame is shown.
};

/// `duration` is in milliseconds. The window shows whole only after the last of these.
std::vector<AnimationFrame> OpeningFrames(WindowAnimation animation, Size window, int duration);
std::vector<AnimationFrame> ClosingFrames(WindowAnimation animation, Size window);

/// A block `offset` pixels deep at the animation's edge, and a fading band ahead of it.
std::vector<FrameStrip> SlideOpenFrames(WindowAnimation animation, Size window, int alpha,
                                        int offset);
/// All but `offset` pixels at the animation's edge, fading out towards that edge.
std::vector<FrameStrip> SlideCloseFrames(WindowAnimation animation, Size window, int alpha,
                                         int offset);

}  // namespace limitup
