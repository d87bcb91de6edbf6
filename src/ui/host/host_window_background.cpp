#include <algorithm>

#include "ui/framework/composition.h"
#include "ui/framework/drawing/images.h"
#include "ui/host/frame_effects.h"
#include "ui/host/host_window.h"

namespace limitup {
namespace {

/// The room around the body of a window with a frame, where a layered one has its shadow.
constexpr float kShadowMargin = 5;
constexpr RoundedInset kBodyShape{6, 4};
constexpr RoundedInset kControlArea{7, 3};

struct FrameLine {
    float inset;  ///< From the body.
    int corner;
    ArgbColour colour;
};

constexpr FrameLine kFrameLines[] = {{1, 7, MakeArgb(0x606060, 204)},
                                     {2, 6, MakeArgb(kWhite, 102)}};

/// A shadow colour that asks for the default one, black.
constexpr auto kDefaultShadowColour = static_cast<Rgb>(-1);

constexpr int kFadeInInterval = 50;
constexpr int kFadeInStep = 51;

RectF BodyOf(Size window) {
    return InsetRectF(MakeRectF(RectOf(window)), kShadowMargin);
}

ClipArea ClipOf(Size window, RoundedInset shape, FrameStyle style) {
    return ClipArea(RoundRectRegion(window, shape, style).Get());
}

}  // namespace

void HostWindow::SetBackground(const BackgroundOptions& options) {
    const HostHandle self = handle;
    if (!IsLive(self)) return;
    SuspendPainting();
    EndFadeIn();
    TakeImageAndColour(options);
    if (options.present == PresentMode::FadeIn && IsLayered()) {
        CreateDibSurface(fadeIn_.shown, size);
        CopyPixels(fadeIn_.shown.Pixels(), RectOf(size), backBuffer.Pixels());
    }
    if (!PaintBackgroundLayer()) return;

    LayoutCaption();
    if (!IsLive(self)) return;
    ComposeAllControls(self, FirstOf(topLevel), controlClip.value_or(ClipArea(RectOf(size))),
                       !options.quiet);
    if (!IsLive(self)) return;

    if (settings_.blurBehind) BlurBehindBody(window, size, frameStyle, windowAlpha);
    if (options.present == PresentMode::FadeIn) {
        fadeIn_.alpha = 0;
        if (fadeIn_.timer.Start(window, ToParam(self), kFadeInInterval, FadeInTimerProc)) return;
    }
    ResumePainting();
    if (IsLive(self) && options.present != PresentMode::None) Present();
}

void HostWindow::TakeImageAndColour(const BackgroundOptions& options) {
    if (const HostState* source = Resolve(HostOf(settings_.backgroundSource))) {
        backgroundImage = source->backgroundImage;
        themeColour = source->themeColour;
        return;
    }
    if (options.image) {
        Surface image = ImageFromBytes(*options.image);
        themeColour = ImageAverageColour(image);
        ownImage_ = image ? std::make_shared<Surface>(std::move(image)) : nullptr;
    }
    backgroundImage = ownImage_;
    themeColour = options.colour.value_or(themeColour);
}

bool HostWindow::PaintBackgroundLayer() {
    const HostHandle self = handle;
    const bool framed = frameStyle != FrameStyle::None;
    FillPixels(backBuffer.Pixels(), backBuffer.Bounds(), kNoColour);
    if (framed) {
        PaintFramedBody();
    } else {
        PaintFramelessBody();
    }
    CallByAddress(hooks_.paint, window, backBuffer.Graphics(), size);
    if (!IsLive(self)) return false;

    if (framed) PaintFrame();
    ResetClip(backBuffer.Graphics());
    if (framed && IsLayered() && Shows(CaptionFlags::Shadow)) {
        const Rgb shadow =
            settings_.shadowColour == kDefaultShadowColour ? kBlack : settings_.shadowColour;
        DrawShadow(backBuffer.Graphics(), BodyOf(size), frameStyle, shadow);
    }
    CopyPixels(backgroundLayer.Pixels(), RectOf(size), backBuffer.Pixels());
    controlClip = framed ? std::optional(ClipOf(size, kControlArea, frameStyle)) : std::nullopt;

    if (framed && !IsLayered()) SetRoundWindowRegion(window, size, kWindowOutline, frameStyle);
    return IsLive(self);
}

void HostWindow::PaintFramelessBody() {
    const auto image = backgroundImage.lock();
    if (!image) return;
    const RectF whole = MakeRectF(RectOf(size));
    if (IsRectEmpty(&settings_.margins)) {
        DrawImageAt(backBuffer.Graphics(), image->Image(), whole);
    } else {
        DrawNineSlice(backBuffer.Graphics(), image->Image(), whole, RectToRectF(settings_.margins));
    }
}

void HostWindow::PaintFramedBody() {
    const ClipArea body = ClipOf(size, kBodyShape, frameStyle);
    // The clip stays for the paint hook and the frame.
    body.ApplyTo(backBuffer.Graphics());

    const auto image = backgroundImage.lock();
    const ArgbColour ground = MakeArgb(themeColour, IsLayered() && !image ? windowAlpha : kOpaque);
    for (const Rect& part : body) FillPixels(backBuffer.Pixels(), part, ground);
    if (!image) return;

    PaintImage(*image);
    if (IsLayered()) {
        for (const Rect& part : body) SetPixelOpacity(backBuffer.Pixels(), part, windowAlpha);
    }
}

void HostWindow::PaintImage(const Surface& image) {
    GpGraphics* graphics = backBuffer.Graphics();
    const auto glow = [&](const RectF& picture, const EdgeGlowOptions& edges) {
        if (settings_.edgeGlow) DrawEdgeGlow(graphics, picture, themeColour, edges);
    };
    switch (settings_.imageMode) {
        case BackgroundImageMode::Natural:
            DrawImageAt(graphics, image.Image(), BodyOf(size));
            glow(MakeRectF(image.Bounds()), {.bottom = true, .right = true});
            break;
        case BackgroundImageMode::Stretch:
            DrawImageRect(graphics, image.Image(), BodyOf(size));
            break;
        case BackgroundImageMode::Centre: {
            const RectF place =
                MakeRectF((size.width - image.Width()) / 2, (size.height - image.Height()) / 2,
                          image.Width(), image.Height());
            DrawImageAt(graphics, image.Image(), place);
            glow(AdjustRectF(place, -1, -1, 1, 1),
                 {.top = true, .left = true, .bottom = true, .right = true});
            break;
        }
    }
}

void HostWindow::PaintFrame() {
    for (const FrameLine& line : kFrameLines) {
        const RectF outline = InsetRectF(BodyOf(size), line.inset);
        if (frameStyle == FrameStyle::Square) {
            DrawFrame(backBuffer.Graphics(), outline, BorderOfColour(line.colour));
        } else {
            DrawRoundFrame(backBuffer.Graphics(), outline, line.corner, line.colour);
        }
    }
}

void HostWindow::EndFadeIn() {
    fadeIn_.timer.Stop();
    FreeDibSurface(fadeIn_.shown);
}

void CALLBACK HostWindow::FadeInTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    HostWindow* self = Find(HostFromParam(timerId));
    if (self && self->fadeIn_.timer.IsRunning()) self->StepFadeIn();
}

void HostWindow::StepFadeIn() {
    const HostHandle self = handle;
    // A layered window shows the blend of the tick before; an opaque one is blended on the screen.
    if (IsLayered()) PresentLayered(window, fadeIn_.shown);
    if (!IsLive(self)) return;
    fadeIn_.alpha = std::min(fadeIn_.alpha + kFadeInStep, kOpaque);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fadeIn_.alpha), 0};
    GdiAlphaBlend(IsLayered() ? fadeIn_.shown.Dc() : HostWindowDC(self), 0, 0, size.width,
                  size.height, backBuffer.Dc(), 0, 0, size.width, size.height, blend);
    if (fadeIn_.alpha < kOpaque) return;

    EndFadeIn();
    ResumePainting();
    if (IsLive(self) && IsLayered()) Present();
}

}  // namespace limitup
