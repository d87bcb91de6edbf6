#include "ui/host/caption_button.h"

#include <optional>

#include "ui/framework/drawing/images.h"
#include "ui/framework/paint_pass.h"
#include "ui/framework/ui_module.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr int kFadeInterval = 60;
constexpr int kFadeInFrames = 3;
constexpr int kFadeOutFrames = 4;

/// Where the first of a kind's three cells begins in the strip.
std::optional<int> FirstCellX(CaptionButtonKind kind, bool maximised) {
    switch (kind) {
        case CaptionButtonKind::Close:
            return 0;
        case CaptionButtonKind::Maximise:
            return maximised ? 207 : 120;
        case CaptionButtonKind::Minimise:
            return 294;
        case CaptionButtonKind::DropDown:
            return 381;
        case CaptionButtonKind::Shirt:
            return 468;
        case CaptionButtonKind::Bubble:
            return 555;
        case CaptionButtonKind::Gear:
            return 642;
        default:
            return std::nullopt;
    }
}

std::optional<int> CellOf(CaptionButtonState state) {
    switch (state) {
        case CaptionButtonState::Disabled:
        case CaptionButtonState::Normal:
        case CaptionButtonState::Focused:
            return 0;
        case CaptionButtonState::Hover:
            return 1;
        case CaptionButtonState::Pressed:
            return 2;
    }
    return std::nullopt;
}

}  // namespace

RectF CaptionSpriteRect(HWND window, CaptionButtonKind kind, CaptionButtonState state) {
    constexpr int kTop = 2;
    constexpr int kGap = 1;
    const auto first = FirstCellX(kind, IsZoomed(window));
    const auto cell = CellOf(state);
    if (!first || !cell) return {};
    const auto [width, height] = CaptionButtonSize(kind);
    return MakeRectF(*first + *cell * (width + kGap), kTop, width, height);
}

ControlHandle CaptionButton::Create(ControlParent parent, const RectF& bounds,
                                    CaptionButtonKind kind, bool visible) {
    if (IsCreated()) return Handle();
    kind_ = kind;
    return ControlBase::Create(
        parent, bounds, ControlType::CaptionButton,
        {.visible = visible, .focusable = false, .transitionInterval = kFadeInterval});
}

LRESULT CaptionButton::HandleMessage(const Event& event) {
    using enum CaptionButtonState;
    switch (event.message) {
        case WM_DESTROY:
            kind_ = CaptionButtonKind::None;
            shown_ = Normal;
            break;
        case WM_PAINT:
            Paint(Normal, /*force=*/true);
            break;
        case ControlMessage::Moved:  // The window's size has changed, so it may be maximised now.
            if (kind_ == CaptionButtonKind::Maximise) Paint(Normal, /*force=*/true);
            break;
        case ControlMessage::MouseEnter:
            Paint(Hover, /*force=*/false, kFadeInFrames);
            break;
        case ControlMessage::MouseLeave:
            Paint(Normal, /*force=*/false, kFadeOutFrames);
            break;
        case WM_LBUTTONDOWN:
            Paint(Pressed);
            break;
        case WM_LBUTTONUP:
            Paint(Hover);
            break;
        case ControlMessage::Click:
            if (!ControlBase::Disabled()) Act();
            break;
        case ControlMessage::QueryPress:
            return 0;
    }
    return kUnhandled;
}

void CaptionButton::Act() const {
    const HWND window = WindowHandle();
    if (kind_ == CaptionButtonKind::Close) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (kind_ == CaptionButtonKind::Maximise) {
        PostMaximiseToggle(window);
    } else if (kind_ == CaptionButtonKind::Minimise && !IsIconic(window)) {
        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
}

void CaptionButton::Paint(CaptionButtonState state, bool force, int frames) {
    if (state == shown_ && !force) return;
    shown_ = state;
    TransitionFrames(frames);
    const auto paint = BeginControlPaint(Handle(), {.commit = true});
    if (!paint) return;
    DrawImagePart(paint->graphics, UiModule::CaptionStrip().Image(), paint->rect,
                  CaptionSpriteRect(paint->window, kind_, state));
    EndControlPaint(*paint);
}

}  // namespace limitup
