#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "ui/framework/control_base.h"

namespace limitup {

enum class ScrollOrientation { Horizontal = 1, Vertical = 2 };

enum class ScrollPart { None = 0, FirstArrow = 1, SecondArrow = 2, Thumb = 3, Track = 4 };

/// Told the new position whenever the user moves a bar. An owner passes one of its operations:
/// `bar.SetOnScroll(SlotAddress(Handle(), &Owner::OnScroll))`.
using ScrollRoutine = std::function<void(int position)>;

struct ScrollBarOptions {
    std::optional<int> position;  ///< The minimum unless given.
    int minimum = 0;
    int maximum = 100;
    int pageValue = 10;
    int step = 1;
    bool liveTracking = true;
    ScrollOrientation orientation = ScrollOrientation::Horizontal;
    bool autoHide = true;
    bool visible = true;
};

/// A thin scroll bar: two arrows that step while they are held, and a thumb to drag.
///
/// The three setters of the range and the position paint the bar again, so they are calls outwards.
/// None of them calls the scroll routine.
class ScrollBar : public ControlBase {
public:
    ~ScrollBar() override { EndLife(); }
    /// The bar is drawn for this thickness, in pixels.
    static constexpr int kThickness = 10;

    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const ScrollBarOptions& options = {});

    int Position() const { return position_; }
    /// Limited to the range from 0 to the maximum.
    void Position(int position);
    int Minimum() const { return minimum_; }
    void Minimum(int minimum);
    /// At 0 or less there is nothing to scroll, and no thumb.
    int Maximum() const { return maximum_; }
    void Maximum(int maximum);

    /// Only kept for the bar's user.
    int PageValue() const { return pageValue_; }
    void PageValue(int value) { pageValue_ = value; }
    /// How far a held arrow moves the position every 100 ms.
    int Step() const { return step_; }
    void Step(int step) { step_ = step; }
    /// Whether a drag is reported as it goes, or once at its end.
    bool LiveTracking() const { return liveTracking_; }
    void LiveTracking(bool on) { liveTracking_ = on; }
    /// Whether only a faint thumb shows while the mouse is elsewhere.
    bool AutoHide() const { return autoHide_; }
    void AutoHide(bool on) { autoHide_ = on; }

    void SetOnScroll(ScrollRoutine routine) { onScroll_ = std::move(routine); }

    // In pixels along the bar, from its start.
    int ThumbOffset() const;
    int ThumbLength() const { return thumbLength_; }
    int PositionFromPixel(int thumbOffset) const;

    LRESULT HandleMessage(const Event& event) override;

private:
    enum class Look { Normal, Hover };

    bool IsHorizontal() const { return orientation_ == ScrollOrientation::Horizontal; }
    int Along(Point point) const { return IsHorizontal() ? point.x : point.y; }
    Point PointerOf(const Event& event) const;
    int TrackLength() const;
    /// How far the thumb can move.
    int Travel() const;
    /// How the track's share is worked out. A layout takes the product L·L/(L+max), a new maximum
    /// the fraction L·(L/(L+max)); they can differ by a pixel (165 and 60 give 121 and 120).
    enum class ThumbShare { Product, Fraction };
    int ProportionalThumbLength(ThumbShare share) const;
    RectF PartRect(ScrollPart part) const;
    ScrollPart HitTest(Point point) const;

    void Layout(Size size);
    void UpdateThumbLength();

    bool IsArrowPressed() const;
    void OnMouseMove(const Event& event);
    void OnPress(Point pointer);
    void OnRelease();
    void OnRepeat();
    void Drag(Point pointer);
    void FadeTo(Look look);
    void FireScroll();

    void Paint(Look look, ScrollPart hot = ScrollPart::None);
    void DrawArrow(GpGraphics* graphics, ScrollPart arrow) const;

    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
    int pageValue_ = 0;
    int step_ = 0;
    bool liveTracking_ = false;
    bool autoHide_ = false;
    ScrollOrientation orientation_ = ScrollOrientation::Horizontal;
    ScrollRoutine onScroll_;

    int length_ = 0;
    int thumbLength_ = 0;
    int grabOffset_ = 0;  ///< From the thumb's start to where it was pressed.
    ScrollPart pressed_ = ScrollPart::None;
    ScrollPart hot_ = ScrollPart::None;  ///< As last drawn.
    WindowTimer repeatTimer_;
};

}  // namespace limitup
