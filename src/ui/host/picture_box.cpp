#include "ui/host/picture_box.h"

#include <algorithm>

#include "ui/framework/drawing/icons.h"
#include "ui/framework/drawing/image_frames.h"
#include "ui/framework/paint_pass.h"

namespace limitup {
namespace {

constexpr int kMillisecondsPerDelay = 10;
constexpr int kUsualDelay = 10;

}  // namespace

ControlHandle PictureBox::Create(ControlParent parent, const RectF& bounds, ByteView image,
                                 const PictureOptions& options) {
    if (IsCreated()) return Handle();
    look_ = options;
    Load(image);
    return ControlBase::Create(parent, bounds, ControlType::PictureBox, {.visible = look_.visible});
}

ControlHandle PictureBox::CreateFromIcon(ControlParent parent, const RectF& bounds, HICON icon,
                                         const IconPictureOptions& options) {
    if (IsCreated()) return Handle();
    look_ = {
        .backColour = options.backColour, .drawMode = options.drawMode, .border = options.border};
    Load({});
    icon_ = IconToBitmap(icon);
    return ControlBase::Create(parent, bounds, ControlType::PictureBox,
                               {.visible = options.visible});
}

void PictureBox::Load(ByteView image) {
    // The view may be of our own bytes.
    bytes_ = ByteSet(image.begin(), image.end());
    icon_ = {};
    loaded_ =
        bytes_.empty() ? nullptr : std::make_shared<LoadedImage>(LoadedImageFromBytes(bytes_));
    frameCount_ = ImageFrameCount(Picture());
    delays_ = ImageFrameDelays(Picture());
    dueFrame_ = 0;
    transitionPending_ = false;
}

void PictureBox::Image(ByteView image, std::optional<Transition> transition, Redraw redraw) {
    Load(image);
    if (transition) TransitionStyle(transition->kind);
    transitionPending_ = transition && transition->frames != 0 && transition->interval != 0;
    if (redraw == Redraw::No) return;
    if (transition) {
        TransitionFrames(transition->frames, transition->interval);
    } else {
        TransitionFrames(0);
    }
    Render();
}

void PictureBox::Animate(bool on) {
    dueFrame_ = 0;
    Restyle(look_.animate, on);
}

LRESULT PictureBox::HandleMessage(const Event& event) {
    switch (event.message) {
        case WM_PAINT:
        case ControlMessage::Shown:
            Paint();
            break;
        case WM_TIMER:
            OnTimer();
            break;
        case WM_DESTROY:
            look_.animate = look_.fixZeroDelays = false;
            frameTimer_.Stop();
            Load({});
            break;
        case ControlMessage::TransitionFinished:
            TransitionFrames(0);
            transitionPending_ = false;
            break;
    }
    return kUnhandled;
}

void PictureBox::OnTimer() {
    if (transitionPending_) return;
    if (look_.animate && frameCount_ > 1) {
        Paint();
    } else {
        frameTimer_.Stop();
    }
}

void PictureBox::Paint() {
    if (Disabled()) {
        dueFrame_ = std::min(dueFrame_ + 1, frameCount_);
        return;
    }
    const auto paint = BeginControlPaint(Handle(), {.commit = true});
    if (!paint) return;
    if (!look_.animate || dueFrame_ >= frameCount_) dueFrame_ = 0;
    if (look_.backColour != kNoColour) FillRectF(paint->graphics, paint->rect, look_.backColour);
    if (frameCount_ > 1) SelectImageFrame(Picture(), dueFrame_);
    DrawPicture(*paint);
    DrawFrame(paint->graphics, paint->rect, look_.border);
    DrawKeyboardFocus(*paint);

    if (look_.animate && frameCount_ > 1) {
        dueFrame_ = (dueFrame_ + 1) % frameCount_;
        StartTimer(frameTimer_, FrameDelay(delays_, dueFrame_, look_.fixZeroDelays));
    }
    EndControlPaint(*paint);
}

void PictureBox::DrawPicture(const PaintContext& paint) const {
    switch (look_.drawMode) {
        case ImageDrawMode::NineGrid:
            if (!IsRectEmpty(&look_.nineGridCentre)) {
                DrawNineSlice(paint.graphics, Picture(), paint.rect,
                              RectToRectF(look_.nineGridCentre));
                break;
            }
            [[fallthrough]];
        case ImageDrawMode::Natural:
            DrawImageAt(paint.graphics, Picture(), paint.rect);
            break;
        case ImageDrawMode::Stretch:
            DrawImageRect(paint.graphics, Picture(), paint.rect);
            break;
        case ImageDrawMode::Centre:
            DrawImageAt(paint.graphics, Picture(), paint.rect, ImagePlacement::Centred);
            break;
    }
}

int FrameDelay(const ValueArray<int>& delays, int frame, bool fixZeroDelays) {
    const int delay = delays.Has(frame + 1) ? delays[frame + 1] : kUsualDelay;
    return ToInt(double{kMillisecondsPerDelay} *
                 (delay == 0 && fixZeroDelays ? kUsualDelay : delay));
}

}  // namespace limitup
