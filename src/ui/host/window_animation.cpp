#include "ui/host/window_animation.h"

#include "runtime/system.h"
#include "ui/framework/composition.h"
#include "ui/host/animation_frames.h"
#include "ui/host/frame_effects.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr int kBlurCorner = 6;

/// Shows frames made of a host's back buffer on its window, which must be layered. The host may
/// go, and the window may change its size, at any call.
class Player {
public:
    Player(const HostState& host, bool blur)
        : host_(host.handle), window_(host.window), style_(host.frameStyle), blur_(blur) {}

    void ShowNothing() { Show({}); }
    void ShowEverything() { Show({.whole = RectOf(WindowSize(window_)), .alpha = kOpaque}); }

    void BlurBehind(const RECT& area, WindowAlpha alpha) const {
        if (blur_) EnableBlurBehind(window_, area, kBlurCorner, style_, alpha);
    }

    /// The frames are made for the window's present size, so they end early when that changes.
    /// False when the host did not last to the end.
    bool Play(const std::vector<AnimationFrame>& frames) {
        const Size size = WindowSize(window_);
        for (const AnimationFrame& frame : frames) {
            HostState* host = Resolve(host_);
            if (!host || WindowSize(window_) != size) break;
            // Again for each frame: whatever rebuilds the background in between resumes painting.
            host->SuspendPainting();
            if (frame.blurred) BlurBehind(*frame.blurred, frame.alpha);
            Show(frame);
            SleepMs(frame.pause);
            ProcessPendingMessages();
        }
        return IsLive(host_);
    }

private:
    void Show(const AnimationFrame& frame) {
        const HostState* host = Resolve(host_);
        if (!host) return;
        // Presenting gives the window the size of the surface.
        const Size size = WindowSize(window_);
        if (surface_.Bounds() != RectOf(size)) CreateDibSurface(surface_, size);
        const DibSurface& picture = host->backBuffer;
        FillPixels(surface_.Pixels(), surface_.Bounds(), kNoColour);
        if (frame.whole) Stretch(picture, *frame.whole, frame.alpha);
        for (const FrameStrip& strip : frame.strips) {
            MixPixels(surface_.Pixels(), strip.area, picture.Pixels(), {}, strip.alpha);
        }
        PresentLayered(window_, surface_);
    }

    void Stretch(const DibSurface& picture, const Rect& to, int alpha) const {
        const Rect from = picture.Bounds();
        GdiAlphaBlend(surface_.Dc(), to.x, to.y, to.width, to.height, picture.Dc(), 0, 0,
                      from.width, from.height,
                      {AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA});
    }

    HostHandle host_;
    HWND window_;
    FrameStyle style_;
    bool blur_;
    DibSurface surface_;
};

void ResumePainting(HostHandle host) {
    if (HostState* state = Resolve(host)) state->ResumePainting();
}

}  // namespace

void PlayOpenAnimation(HostHandle host, WindowAnimation animation, bool blur, int duration) {
    HostState* state = Resolve(host);
    if (!state) return;
    const HWND window = state->window;
    const FrameStyle style = state->frameStyle;
    const WindowAlpha alpha = state->windowAlpha;
    const bool opaque = !state->IsLayered();
    Player player(*state, blur);

    state->SuspendPainting();
    if (opaque) {
        AddStyleBits(window, WS_EX_LAYERED, StyleWord::Extended);
        // A window without a frame keeps its whole rectangle, as its background does.
        if (style != FrameStyle::None)
            SetRoundWindowRegion(window, WindowSize(window), kWindowOutline, style);
    }
    player.ShowNothing();
    ShowWindow(window, SW_SHOWNORMAL);
    if (blur) EnableBlurBehind(window, {}, 0, FrameStyle::Square, alpha);
    if (player.Play(OpeningFrames(animation, WindowSize(window), duration))) {
        player.ShowEverything();
        if (blur) BlurBehindBody(window, WindowSize(window), style, alpha);
    }
    if (opaque) RemoveStyleBits(window, WS_EX_LAYERED, StyleWord::Extended);
    ResumePainting(host);
}

void PlayCloseAnimation(HostHandle host, WindowAnimation animation, bool blur) {
    const HostState* state = Resolve(host);
    if (!state || animation == WindowAnimation::None) return;
    const HWND window = state->window;
    const WindowAlpha alpha = state->windowAlpha;
    Player player(*state, blur);

    AddStyleBits(window, WS_EX_LAYERED, StyleWord::Extended);
    player.ShowEverything();
    const std::vector<AnimationFrame> frames = ClosingFrames(animation, WindowSize(window));
    // A picture that fades as a whole has no solid part to blur behind.
    if (frames.front().whole) player.BlurBehind({}, alpha);
    player.Play(frames);
    // In this order, since resuming may present what was put off meanwhile.
    ResumePainting(host);
    player.ShowNothing();
}

}  // namespace limitup
