#pragma once

#include "ui/framework/control_base.h"

namespace limitup {

/// Each value is also the button's bit of `CaptionFlags`. Only the first three act by themselves.
enum class CaptionButtonKind {
    None = 0,
    Close = 4,
    Maximise = 8,
    Minimise = 16,
    DropDown = 32,
    Shirt = 64,
    Bubble = 128,
    Gear = 256,
};

/// `Disabled` and `Focused` look like `Normal`.
enum class CaptionButtonState { Disabled = -1, Normal = 0, Hover = 1, Pressed = 2, Focused = 3 };

/// The size of a button of that kind, which is that of its pictures.
constexpr Size CaptionButtonSize(CaptionButtonKind kind) {
    return {kind == CaptionButtonKind::Close ? 39 : 28, 19};
}

/// Where the picture of a button lies in the caption strip. Empty when there is none.
RectF CaptionSpriteRect(HWND window, CaptionButtonKind kind, CaptionButtonState state);

/// One of the buttons at the top right of a host window, which makes and owns them.
class CaptionButton : public ControlBase {
public:
    ~CaptionButton() override { EndLife(); }
    ControlHandle Create(ControlParent parent, const RectF& bounds, CaptionButtonKind kind,
                         bool visible = true);

    CaptionButtonKind Kind() const { return kind_; }

    /// Fades to the look of that state in so many frames. Unless forced, it does nothing when that
    /// is the look already.
    void Paint(CaptionButtonState state, bool force = false, int frames = 0);
    LRESULT HandleMessage(const Event& event) override;

private:
    void Act() const;

    CaptionButtonKind kind_ = CaptionButtonKind::None;
    CaptionButtonState shown_ = CaptionButtonState::Normal;
};

}  // namespace limitup
