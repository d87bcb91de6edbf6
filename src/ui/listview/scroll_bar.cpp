#include "ui/listview/scroll_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ui/framework/drawing/shapes.h"
#include "ui/framework/paint_pass.h"

namespace limitup {
namespace {

constexpr int kArrowLength = 9;
constexpr int kTrackStart = kArrowLength + 1;
constexpr int kShortestThumb = 30;
constexpr int kArrowCorner = 4;
constexpr int kTrackCorner = 6;

constexpr int kRepeatInterval = 100;
constexpr int kFadeInterval = 60;
constexpr int kFadeFrames = 5;

struct Shade {
    ArgbColour fill;
    ArgbColour outline;
};

constexpr Shade kFaint{MakeArgb(kBlack, 40), MakeArgb(kBlack, 30)};
constexpr Shade kThumb{MakeArgb(kBlack, 110), MakeArgb(kBlack, 80)};
constexpr Shade kArrow{MakeArgb(kBlack, 100), MakeArgb(kBlack, 60)};
constexpr Shade kHotArrow{MakeArgb(kBlack, 160), MakeArgb(kBlack, 140)};

/// Within the arrow's box of a horizontal bar.
using Triangle = std::array<PointF, 3>;
constexpr Triangle kFirstTriangle{{{2, 4.5F}, {5, 1}, {5, 8}}};
constexpr Triangle kSecondTriangle{{{6, 4.5F}, {3, 1}, {3, 8}}};

void DrawCapsule(GpGraphics* graphics, const RectF& rect, Shade shade) {
    FillRoundRect(graphics, rect, kTrackCorner, shade.fill);
    DrawRoundFrame(graphics, rect, kTrackCorner, shade.outline);
}

}  // namespace

ControlHandle ScrollBar::Create(ControlParent parent, const RectF& bounds,
                                const ScrollBarOptions& options) {
    if (IsCreated()) return Handle();
    minimum_ = options.minimum;
    maximum_ = options.maximum;
    position_ = options.position.value_or(minimum_);
    pageValue_ = options.pageValue;
    step_ = options.step;
    liveTracking_ = options.liveTracking;
    orientation_ = options.orientation;
    autoHide_ = options.autoHide;
    pressed_ = ScrollPart::None;
    Layout({ToInt(bounds.width), ToInt(bounds.height)});
    return ControlBase::Create(parent, bounds, ControlType::ScrollBar,
                               {.visible = options.visible, .transitionInterval = kFadeInterval});
}

void ScrollBar::Position(int position) {
    position = std::min(std::max(position, 0), maximum_);
    if (position != position_) Restyle(position_, position);
}

void ScrollBar::Minimum(int minimum) {
    position_ = std::max(position_, minimum);
    Restyle(minimum_, minimum);
}

void ScrollBar::Maximum(int maximum) {
    maximum_ = maximum;
    position_ = std::max(std::min(position_, maximum_), minimum_);
    UpdateThumbLength();
    Render();
}

int ScrollBar::TrackLength() const {
    return std::max(length_ - 2 * kTrackStart, 0);
}

int ScrollBar::Travel() const {
    return std::max(TrackLength() - thumbLength_, 0);
}

int ScrollBar::ProportionalThumbLength(ThumbShare share) const {
    const double track = TrackLength();
    double length = track;
    if (maximum_ > 0) {
        length = share == ThumbShare::Product ? track * track / (track + maximum_)
                                              : track * (track / (track + maximum_));
    }
    return std::max(ToInt(length), kShortestThumb);
}

int ScrollBar::ThumbOffset() const {
    if (position_ == 0 || maximum_ <= minimum_) return kTrackStart;
    const double minimum = minimum_;
    return ToInt(kTrackStart + (position_ - minimum) * Travel() / (maximum_ - minimum));
}

int ScrollBar::PositionFromPixel(int thumbOffset) const {
    if (thumbOffset <= kTrackStart || maximum_ <= minimum_) return minimum_;
    const int travelled = thumbOffset - kTrackStart;
    if (travelled >= Travel()) return maximum_;
    const double minimum = minimum_;
    // Pixels per unit first: the other order truncates to a different position now and then.
    const double pixelsPerUnit = Travel() / (maximum_ - minimum);
    return ToInt(travelled / pixelsPerUnit + minimum);
}

RectF ScrollBar::PartRect(ScrollPart part) const {
    const auto stretch = [this](int start, int length, int margin) {
        const int thickness = kThickness - 2 * margin;
        return IsHorizontal() ? MakeRectF(start, margin, length, thickness)
                              : MakeRectF(margin, start, thickness, length);
    };
    switch (part) {
        case ScrollPart::FirstArrow:
            return stretch(0, kArrowLength, 0);
        case ScrollPart::SecondArrow:
            return stretch(length_ - kArrowLength, kArrowLength, 0);
        case ScrollPart::Thumb:
            return stretch(ThumbOffset(), thumbLength_, 1);
        default:
            return stretch(kTrackStart, TrackLength(), 1);
    }
}

ScrollPart ScrollBar::HitTest(Point point) const {
    using enum ScrollPart;
    for (const ScrollPart part : {FirstArrow, SecondArrow, Thumb, Track}) {
        if (PointInRect(PartRect(part), point)) return part;
    }
    return None;
}

Point ScrollBar::PointerOf(const Event& event) const {
    return {event.Position().x - Left(), event.Position().y - Top()};
}

void ScrollBar::Layout(Size size) {
    length_ = Along({size.width, size.height});
    thumbLength_ = ProportionalThumbLength(ThumbShare::Product);
}

void ScrollBar::UpdateThumbLength() {
    thumbLength_ = maximum_ > 0 ? ProportionalThumbLength(ThumbShare::Fraction) : 0;
}

LRESULT ScrollBar::HandleMessage(const Event& event) {
    switch (event.message) {
        case WM_DESTROY:
            thumbLength_ = position_ = minimum_ = maximum_ = 0;
            onScroll_ = nullptr;
            repeatTimer_.Stop();
            break;
        case WM_PAINT:
            Paint(Look::Normal);
            break;
        case WM_TIMER:
            OnRepeat();
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(event);
            break;
        case WM_LBUTTONDOWN:
            OnPress(PointerOf(event));
            break;
        case WM_LBUTTONUP:
        // A window that is deactivated, or loses the mouse to another, never sees the release.
        case ControlMessage::FocusOut:
            OnRelease();
            break;
        case ControlMessage::MouseEnter:
            FadeTo(Look::Hover);
            break;
        case ControlMessage::MouseLeave:
            FadeTo(Look::Normal);
            break;
        case ControlMessage::Resized:
            Layout({Width(), Height()});
            break;
        case ControlMessage::QueryPress:
            return 1;
        case ControlMessage::TransitionFinished:
            TransitionFrames(0);
            break;
    }
    return kUnhandled;
}

bool ScrollBar::IsArrowPressed() const {
    return pressed_ == ScrollPart::FirstArrow || pressed_ == ScrollPart::SecondArrow;
}

void ScrollBar::OnMouseMove(const Event& event) {
    if (IsArrowPressed()) return;
    const bool captured = event.wParam == ToParam(Handle());
    if (captured && pressed_ == ScrollPart::Thumb) return Drag(PointerOf(event));

    const ScrollPart part = HitTest(PointerOf(event));
    if (part != hot_ || part == ScrollPart::None) Paint(Look::Hover, part);
}

void ScrollBar::OnPress(Point pointer) {
    pressed_ = HitTest(pointer);
    grabOffset_ = Along(pointer) - ThumbOffset();
    StartTimer(repeatTimer_, kRepeatInterval);
    Paint(Look::Hover);
}

void ScrollBar::OnRelease() {
    repeatTimer_.Stop();
    const bool dragged = std::exchange(pressed_, ScrollPart::None) == ScrollPart::Thumb;
    if (dragged && !liveTracking_) FireScroll();
}

void ScrollBar::OnRepeat() {
    if (!IsArrowPressed()) return repeatTimer_.Stop();
    const bool back = pressed_ == ScrollPart::FirstArrow;
    const std::int64_t step = step_;
    const std::int64_t reached = back ? position_ - step : position_ + step;
    if (back ? reached <= minimum_ : reached >= maximum_) {
        repeatTimer_.Stop();
        position_ = back ? minimum_ : maximum_;
    } else {
        position_ = static_cast<int>(reached);
    }

    const ControlHandle self = Handle();
    Paint(Look::Hover);
    if (IsLive(self)) FireScroll();
}

void ScrollBar::Drag(Point pointer) {
    const int position = PositionFromPixel(Along(pointer) - grabOffset_);
    if (position == position_) return;
    position_ = position;
    const ControlHandle self = Handle();
    if (liveTracking_) FireScroll();
    if (IsLive(self)) Paint(Look::Hover);
}

void ScrollBar::FadeTo(Look look) {
    if (TransitionInterval() != 0) TransitionFrames(kFadeFrames);
    Paint(look);
}

void ScrollBar::FireScroll() {
    if (thumbLength_ > 0) CallByAddress(onScroll_, position_);
}

void ScrollBar::Paint(Look look, ScrollPart hot) {
    const auto paint = BeginControlPaint(Handle(), {.commit = true});
    if (!paint) return;
    const bool full = look == Look::Hover || !autoHide_;
    if (pressed_ != ScrollPart::None) hot = pressed_;
    hot_ = full && thumbLength_ > 0 ? hot : ScrollPart::None;

    if (full) {
        DrawArrow(paint->graphics, ScrollPart::FirstArrow);
        DrawArrow(paint->graphics, ScrollPart::SecondArrow);
        DrawCapsule(paint->graphics, PartRect(ScrollPart::Track), kFaint);
    }
    if (thumbLength_ > 0) {
        DrawCapsule(paint->graphics, PartRect(ScrollPart::Thumb), full ? kThumb : kFaint);
    }
    EndControlPaint(*paint);
}

void ScrollBar::DrawArrow(GpGraphics* graphics, ScrollPart arrow) const {
    const RectF box = PartRect(arrow);
    Triangle triangle = arrow == ScrollPart::FirstArrow ? kFirstTriangle : kSecondTriangle;
    for (PointF& corner : triangle) {
        if (!IsHorizontal()) std::swap(corner.x, corner.y);
        corner = {box.x + corner.x, box.y + corner.y};
    }
    const Shade shade = arrow == hot_ ? kHotArrow : kArrow;
    if (arrow == hot_) DrawRoundFrame(graphics, box, kArrowCorner, shade.fill);
    FillPolygon(graphics, triangle, shade.fill);
    DrawPolygon(graphics, triangle, shade.outline);
}

}  // namespace limitup
