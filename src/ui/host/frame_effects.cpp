#include "ui/host/frame_effects.h"

#include "ui/framework/drawing/shapes.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

struct ShadowRing {
    int alpha;
    int squareCorner;
    int roundedCorner;
};

constexpr ShadowRing kShadowRings[] = {{45, 1, 10}, {25, 4, 12}, {10, 7, 15}, {5, 11, 18}};
constexpr RoundedInset kBlurredBody{6, 6};

/// GDI leaves a rounded region's last row and column out, hence the extra pixel.
RECT RegionBox(Size window, int inset) {
    return {inset, inset, window.width - inset + 1, window.height - inset + 1};
}

}  // namespace

void DrawEdgeGlow(GpGraphics* graphics, const RectF& picture, Rgb colour,
                  const EdgeGlowOptions& options) {
    const auto depthAcross = [&](float extent) {
        return Exceeds(extent, options.band) ? options.band : ToInt(extent / 2);
    };
    const int wide = depthAcross(picture.width);
    const int high = depthAcross(picture.height);
    const auto offset = static_cast<float>(options.offset);
    const Rect at = Truncated(picture);
    const Rect moved = Truncated(AdjustRectF(picture, offset, offset));

    const ArgbColour solid = MakeArgb(colour);
    const ArgbColour clear = MakeArgb(colour, 0);
    constexpr auto kDown = Gdiplus::LinearGradientModeVertical;
    constexpr auto kAcross = Gdiplus::LinearGradientModeHorizontal;
    if (options.top) {
        FillGradient(graphics, MakeRectF(at.x, at.y, at.width, high), solid, clear, kDown);
    }
    if (options.left) {
        FillGradient(graphics, MakeRectF(at.x, at.y, wide, at.height), solid, clear, kAcross);
    }
    if (options.bottom) {
        const RectF band = MakeRectF(moved.x, moved.Bottom() - high, moved.width, high + 1);
        FillGradient(graphics, band, clear, solid, kDown);
    }
    if (options.right) {
        const RectF band = MakeRectF(moved.Right() - wide, moved.y, wide + 1, moved.height);
        FillGradient(graphics, band, clear, solid, kAcross);
    }
}

void DrawShadow(GpGraphics* graphics, const RectF& body, FrameStyle style, Rgb colour) {
    RectF outline = body;
    for (const ShadowRing& ring : kShadowRings) {
        const int corner = style == FrameStyle::Square ? ring.squareCorner : ring.roundedCorner;
        DrawRoundFrame(graphics, outline, corner, MakeArgb(colour, ring.alpha));
        outline = InsetRectF(outline, -1);
    }
}

OwnedGdiRegion RoundRectRegion(Size window, RoundedInset shape, FrameStyle style) {
    const int corner = style == FrameStyle::Square ? 0 : shape.corner;
    const RECT box = RegionBox(window, shape.inset);
    return OwnedGdiRegion(
        CreateRoundRectRgn(box.left, box.top, box.right, box.bottom, corner, corner));
}

void SetRoundWindowRegion(HWND window, Size size, RoundedInset shape, FrameStyle style) {
    if (IsZoomed(window)) --shape.inset;
    OwnedGdiRegion region = RoundRectRegion(size, shape, style);
    if (region && SetWindowRgn(window, region.Get(), TRUE)) region.Disown();
}

void BlurBehindBody(HWND window, Size size, FrameStyle style, WindowAlpha alpha) {
    EnableBlurBehind(window, RegionBox(size, kBlurredBody.inset), kBlurredBody.corner, style,
                     alpha);
}

}  // namespace limitup
