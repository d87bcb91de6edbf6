#include "ui/host/window_animation.h"

#include "runtime/system.h"
#include "ui/framework/composition.h"
#include "ui/host/animation_frames.h"
#include "ui/host/frame_effects.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr int kBlurCorner = 6;

/// Shows frames made of a host's back buffer on its window, which must be layered. It keeps the
/// values it started with, since the host may go at any call.
class Player {
public:
    Player(const HostState& host, bool blur)
        : host_(host.handle),
          window_(host.window),
          size_(WindowSize(host.window)),
          style_(host.frameStyle),
          alpha_(host.windowAlpha),
          blur_(blur) {
        CreateDibSurface(surface_, size_);
    }

    Size WindowExtent() const { return size_; }

    void ShowNothing() { Show({}); }
    void ShowEverything() { Show({.whole = RectOf(size_), .alpha = kOpaque}); }

    void BlurBehind(const RECT& area) const {
        if (blur_) EnableBlurBehind(window_, area, kBlurCorner, style_, alpha_);
    }

    /// False when the host did not last to the end.
    bool Play(const std::vector<AnimationFrame>& frames) {
        for (const AnimationFrame& frame : frames) {
            HostState* host = Resolve(host_);
            if (!host) break;
            // Again for each frame: whatever rebuilds the background in between resumes painting.
            host->SuspendPainting();
            if (frame.blurred) BlurBehind(*frame.blurred);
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
    Size size_;
    FrameStyle style_;
    WindowAlpha alpha_;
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
    const Size size = player.WindowExtent();

    state->SuspendPainting();
    if (opaque) {
        AddStyleBits(window, WS_EX_LAYERED, StyleWord::Extended);
        if (style != FrameStyle::None) SetRoundWindowRegion(window, size, kWindowOutline, style);
    }
    player.ShowNothing();
    ShowWindow(window, SW_SHOWNORMAL);
    player.BlurBehind({});
    if (player.Play(OpeningFrames(animation, size, duration))) {
        player.ShowEverything();
        if (blur) BlurBehindBody(window, size, style, alpha);
    }
    if (opaque) RemoveStyleBits(window, WS_EX_LAYERED, StyleWord::Extended);
    ResumePainting(host);
}

void PlayCloseAnimation(HostHandle host, WindowAnimation animation, bool blur) {
    const HostState* state = Resolve(host);
    if (!state || animation == WindowAnimation::None) return;
    Player player(*state, blur);

    AddStyleBits(state->window, WS_EX_LAYERED, StyleWord::Extended);
    player.ShowEverything();
    player.Play(ClosingFrames(animation, player.WindowExtent()));
    // In this order, since resuming may present what was put off meanwhile.
    ResumePainting(host);
    player.ShowNothing();
}

}  // namespace limitup
