#include "ui/host/animation_frames.h"

#include <algorithm>

#include "ui/framework/drawing/colour.h"

namespace limitup {
namespace {

constexpr int kOpeningSteps = 10;
constexpr int kClosingSteps = 15;
constexpr int kZoomSteps = 20;
/// The depth, in pixels, of the soft edge of a slide.
constexpr int kBand = 100;

/// The axis that a slide runs along.
class SlideAxis {
public:
    SlideAxis(WindowAnimation animation, Size window)
        : horizontal_(animation == WindowAnimation::LeftEdge ||
                      animation == WindowAnimation::RightEdge),
          fromOrigin_(animation == WindowAnimation::LeftEdge ||
                      animation == WindowAnimation::TopEdge),
          window_(window) {}

    int Extent() const { return horizontal_ ? window_.width : window_.height; }
    /// True for the left and the top edge.
    bool StartsAtOrigin() const { return fromOrigin_; }

    /// Whole columns or rows.
    Rect Lines(int first, int count = 1) const {
        return horizontal_ ? Rect{first, 0, count, window_.height}
                           : Rect{0, first, window_.width, count};
    }

private:
    bool horizontal_;
    bool fromOrigin_;
    Size window_;
};

int BandAlpha(int alpha, int share) {
    return ToInt(static_cast<double>(alpha) / kBand * share);
}

/// The window, smaller on every side by `steps` shares of a tenth of its size.
Rect Shrunk(Size window, int steps, int allSteps) {
    const int dx = ToInt(window.width * 0.1 / allSteps) * steps;
    const int dy = ToInt(window.height * 0.1 / allSteps) * steps;
    return {dx, dy, window.width - 2 * dx, window.height - 2 * dy};
}

/// The picture swells for three steps, and then shrinks by two pixels a step.
Rect Zoomed(Size window, int step) {
    if (step <= 3) {
        const int corner = ToInt(-0.75 * step);
        const int growth = ToInt(1.5 * step);
        return {corner, corner, window.width + growth, window.height + growth};
    }
    const int inset = step - 8;
    return {inset, inset, window.width - 2 * inset, window.height - 2 * inset};
}

/// The part of the body that a closing slide still shows in full.
RECT StillSolid(WindowAnimation animation, Size window, int offset) {
    RECT body{6, 6, window.width - 5, window.height - 5};
    const LONG gone = offset + kBand;
    switch (animation) {
        case WindowAnimation::LeftEdge:
            body.left = std::min(gone, body.right);
            break;
        case WindowAnimation::RightEdge:
            body.right = std::max(window.width - gone, body.left);
            break;
        case WindowAnimation::TopEdge:
            body.top = gone;
            break;
        default:
            body.bottom = std::max(window.height - gone, body.top);
            break;
    }
    return body;
}

AnimationFrame OpeningFrame(WindowAnimation animation, Size window, int duration, int step) {
    const int alpha = kOpaque / kOpeningSteps * (step - 1);
    const int pause = std::max(duration / kOpeningSteps, 0);
    switch (animation) {
        case WindowAnimation::Fade:
            return {.whole = RectOf(window), .alpha = alpha, .pause = pause};
        case WindowAnimation::Centre:
            return {.whole = Shrunk(window, kOpeningSteps - step, kOpeningSteps),
                    .alpha = alpha,
                    .pause = kOpeningSteps + 1 - step};
        default:
            const int offset = SlideAxis(animation, window).Extent() / kOpeningSteps * (step - 1);
            return {.alpha = alpha,
                    .strips = SlideOpenFrames(animation, window, alpha, offset),
                    .pause = pause};
    }
}

AnimationFrame ClosingFrame(WindowAnimation animation, Size window, int steps, int step) {
    const int alpha = kOpaque - kOpaque / steps * step;
    switch (animation) {
        case WindowAnimation::Fade:
            return {.whole = RectOf(window), .alpha = alpha, .pause = 10};
        case WindowAnimation::Zoom:
            return {
                .whole = Zoomed(window, step), .alpha = alpha, .pause = std::max(16 - step, 10)};
        case WindowAnimation::Centre:
            return {.whole = Shrunk(window, step - 1, steps),
                    .alpha = alpha,
                    .pause = std::max(13 - step, 1)};
        default:
            const int offset = SlideAxis(animation, window).Extent() / steps * step;
            return {.alpha = alpha,
                    .strips = SlideCloseFrames(animation, window, alpha, offset),
                    .blurred = StillSolid(animation, window, offset),
                    .pause = 8};
    }
}

}  // namespace

std::vector<AnimationFrame> OpeningFrames(WindowAnimation animation, Size window, int duration) {
    std::vector<AnimationFrame> frames;
    for (int step = 1; step <= kOpeningSteps; ++step) {
        frames.push_back(OpeningFrame(animation, window, duration, step));
    }
    return frames;
}

std::vector<AnimationFrame> ClosingFrames(WindowAnimation animation, Size window) {
    const int steps = animation == WindowAnimation::Zoom ? kZoomSteps : kClosingSteps;
    std::vector<AnimationFrame> frames;
    for (int step = 1; step <= steps; ++step)
        frames.push_back(ClosingFrame(animation, window, steps, step));
    return frames;
}

std::vector<FrameStrip> SlideOpenFrames(WindowAnimation animation, Size window, int alpha,
                                        int offset) {
    const SlideAxis axis(animation, window);
    std::vector<FrameStrip> strips{
        {axis.Lines(axis.StartsAtOrigin() ? 0 : axis.Extent() - offset, offset), alpha}};
    for (int ahead = 0; ahead < kBand; ++ahead) {
        const int depth = offset + ahead;
        strips.push_back({axis.Lines(axis.StartsAtOrigin() ? depth : axis.Extent() - depth),
                          BandAlpha(alpha, kBand - ahead)});
    }
    return strips;
}

std::vector<FrameStrip> SlideCloseFrames(WindowAnimation animation, Size window, int alpha,
                                         int offset) {
    const SlideAxis axis(animation, window);
    const int count = axis.Extent() - offset;
    std::vector<FrameStrip> strips;
    for (int line = 1; line <= count; ++line) {
        strips.push_back({axis.Lines(axis.StartsAtOrigin() ? axis.Extent() - line : line),
                          line < count - kBand ? alpha : BandAlpha(alpha, count - line)});
    }
    return strips;
}

}  // namespace limitup
