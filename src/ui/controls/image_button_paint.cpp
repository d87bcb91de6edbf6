#include <algorithm>
#include <cmath>

#include "ui/controls/image_button.h"
#include "ui/framework/drawing/clipping.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/host_state.h"
#include "ui/framework/paint_pass.h"

namespace limitup {
namespace {

/// The plain face of one state: its ground, and the alphas of what is drawn over that.
struct Face {
    ArgbColour ground;
    int tintTop;
    int tintBottom;
    int outerFrame;
    int innerFrame;
    int shadow;
};

Face FaceOf(ButtonState state) {
    constexpr ArgbColour kGround = MakeArgb(0xECECEC, 204);
    switch (state) {
        case ButtonState::Hover:
            return {kGround, 21, 153, 70, 51, 30};
        case ButtonState::Pressed:
            return {kGround, 153, 21, 70, 51, 10};
        case ButtonState::Focused:
            return {kGround, 51, 153, 80, 61, 25};
        case ButtonState::Disabled:
            return {MakeArgb(kWhite, 51), 51, 51, 35, 30, 0};
        default:
            return {kGround, 0, 102, 80, 51, 25};
    }
}

void PaintPlainFace(const PaintContext& paint, const Face& face, bool rounded) {
    constexpr int kCorner = 3;
    GpGraphics* graphics = paint.graphics;
    const Rgb theme = Resolve(paint.host)->themeColour;
    const RectF body = AdjustRectF(paint.rect, 0, 0, 0, -1);
    const auto frame = [&](const RectF& rect, ArgbColour colour) {
        if (rounded) {
            DrawRoundFrame(graphics, rect, kCorner, colour);
        } else {
            DrawFrame(graphics, rect, BorderOfColour(colour));
        }
    };

    if (rounded) ClipToPath(graphics, RoundRectPath(body, kCorner + 1).Get());
    FillRoundRect(graphics, body, kCorner, face.ground);
    FillGradient(graphics, body, MakeArgb(theme, face.tintTop), MakeArgb(theme, face.tintBottom));
    ResetClip(graphics);
    frame(body, MakeArgb(kBlack, face.outerFrame));
    frame(InsetRectF(body, 1), MakeArgb(kWhite, face.innerFrame));
    StrokeLine(graphics, MakeArgb(kBlack, face.shadow), {1, body.height},
               {body.width - 2, body.height});
}

}  // namespace

void ImageButton::Paint(std::optional<ButtonState> state, bool commit) {
    shown_ = state.value_or(shown_);
    const auto paint = BeginControlPaint(Handle(), {.commit = commit});
    if (!paint) return;
    if (!DrawSkin(*paint, shown_)) PaintPlainFace(*paint, FaceOf(shown_), roundedCorners_);
    PaintContent(*paint);
    EndControlPaint(*paint);
}

GpImage* ImageButton::ImageFor(ButtonState state) const {
    if (Disabled()) state = HasDisabledImage() ? ButtonState::Disabled : ButtonState::Normal;
    switch (state) {
        case ButtonState::Normal:
            return normal_.image.Image();
        case ButtonState::Hover:
        case ButtonState::Focused:
            return hover_.image.Image();
        case ButtonState::Pressed:
            return pressed_.image.Image();
        case ButtonState::Disabled:
            return disabled_.image.Image();
    }
    return nullptr;
}

bool ImageButton::DrawSkin(const PaintContext& paint, ButtonState state) {
    GpImage* image = ImageFor(state);
    switch (skinMode_) {
        case limitup::SkinMode::Natural:
            DrawImageAt(paint.graphics, image, paint.rect);
            break;
        case limitup::SkinMode::Stretch:
            DrawImageRect(paint.graphics, image, paint.rect);
            break;
        case limitup::SkinMode::NineGrid:
            DrawNineSlice(paint.graphics, image, paint.rect, RectToRectF(nineGrid_));
            break;
    }
    return true;
}

ImageTextLayout ImageButton::LayOutContent(const PaintContext& paint) const {
    const CharRange all{0, static_cast<int>(caption_.size())};
    const RectF measured =
        MeasureCharRange(paint.graphics, Run(), all, InsetRectF(paint.rect, 1)).value_or(RectF{});
    ImageTextLayout layout =
        LayoutImageAndText(icon_.image.Image(), arrangement_, paint.rect, measured, spacing_)
            .value_or(ImageTextLayout{});
    if (layout.text.width >= measured.width) {
        // Some GDI+ leave the last character out unless their margins fit into the box too.
        const RectF padded = MeasureString(paint.graphics, Run(), {}).value_or(RectF{});
        layout.text.width = std::max(layout.text.width, std::ceil(padded.width));
    }
    if (shown_ != ButtonState::Pressed) return layout;
    return {AdjustRectF(layout.image, 1, 1), AdjustRectF(layout.text, 1, 1)};
}

void ImageButton::PaintContent(const PaintContext& paint) {
    SetClipRect(paint.graphics, InsetRectF(paint.rect, 1));
    ImageTextLayout layout = LayOutContent(paint);
    const bool wantsFocusFrame = !OnContentLaidOut(paint, shown_, layout);
    DrawImageAt(paint.graphics, icon_.image.Image(), layout.image);
    if (!caption_.empty()) {
        const ArgbColour colour =
            autoContrast_ ? ContrastingColour(paint.window, Bounds(), textColour_) : textColour_;
        DrawTextWithEffect(paint.graphics, layout.text, Run(), colour, effect_, effectColour_);
    }
    ResetClip(paint.graphics);

    if (wantsFocusFrame) {
        PaintContext inner = paint;
        inner.rect = AdjustRectF(paint.rect, 2, 2, -4, -5);
        DrawKeyboardFocus(inner);
    }
}

}  // namespace limitup
