#include "ui/controls/image_button.h"

#include <utility>

#include "ui/framework/drawing/images.h"
#include "ui/framework/host_state.h"

namespace limitup {
namespace {

constexpr int kFadeInterval = 60;
constexpr int kFadeFrames = 4;

bool HasRoundedFrame(const ControlParent& parent) {
    const ControlBase* control = Resolve(parent.control);
    const HostState* host = Resolve(control ? control->Host() : HostOf(parent.window));
    return host && host->frameStyle != FrameStyle::Square;
}

}  // namespace

ImageButton::Picture::Picture(ByteView file)
    : bytes(file.begin(), file.end()), image(ImageFromBytes(file)) {}

ControlHandle ImageButton::Create(ControlParent parent, const RectF& bounds,
                                  const ImageButtonOptions& options) {
    if (IsCreated()) return Handle();
    shown_ = ButtonState::Normal;
    caption_ = TextToUtf16(options.caption);
    textColour_ = options.textColour;
    font_ = UiModule::FontFor(options.font);
    effect_ = options.effect;
    effectColour_ = options.effectColour;
    roundedCorners_ = options.roundedCorners.value_or(HasRoundedFrame(parent));
    format_.Create(Gdiplus::StringFormatFlagsNoWrap);
    format_.Trimming(Gdiplus::StringTrimmingNone);
    format_.HotkeyPrefix(Gdiplus::HotkeyPrefixShow);
    return ControlBase::Create(parent, bounds, ControlType::Button,
                               {.visible = options.visible, .transitionInterval = kFadeInterval});
}

void ImageButton::SetSkin(const ButtonSkin& skin) {
    if (skin.normal) normal_ = Picture(*skin.normal);
    if (skin.hover) hover_ = Picture(*skin.hover);
    if (skin.pressed) pressed_ = Picture(*skin.pressed);
    if (skin.disabled) disabled_ = Picture(*skin.disabled);
    skinMode_ = skin.mode.value_or(skinMode_);
    nineGrid_ = skin.nineGrid.value_or(nineGrid_);
    Render();
}

void ImageButton::NineGridMargins(const RECT& centre) {
    nineGrid_ = centre;
    if (skinMode_ == limitup::SkinMode::NineGrid) Render();
}

void ImageButton::CaptionW(std::wstring text) {
    const ControlHandle self = Handle();
    const bool changed = text != caption_;
    caption_ = std::move(text);
    if (changed) RegisterMnemonic(self, Caption());
    CallSlot(self, &ControlBase::Render);
}

LRESULT ImageButton::PreviewMessage(const Event& event) {
    const LRESULT preview = PreviewSkinMessage(event);
    if (preview != kUnhandled || !IsLive(event.handle)) return preview;
    switch (event.message) {
        case WM_CREATE:
            Type(ControlType::ImageButton);
            break;
        case WM_DESTROY:
            normal_ = hover_ = pressed_ = disabled_ = {};
            break;
        case ControlMessage::QueryDisabledLook:
            if (!HasDisabledImage()) break;
            PreviewSkinMessage({event.parent, event.handle, WM_PAINT, event.wParam, event.lParam});
            return 0;
        case ControlMessage::FocusIn:
        case ControlMessage::FocusOut:
            return 0;
    }
    return kUnhandled;
}

LRESULT ImageButton::HandleMessage(const Event& event) {
    const LRESULT preview = PreviewMessage(event);
    if (preview != kUnhandled || !IsLive(event.handle)) return preview;
    switch (event.message) {
        case WM_CREATE:
            RegisterMnemonic(event.handle, Caption());
            break;
        case WM_DESTROY:
            format_.Delete();
            ReleaseFont();
            break;
        case WM_PAINT:
            Paint();
            break;
        case ControlMessage::MouseEnter:
            FadeTo(ButtonState::Hover);
            break;
        case ControlMessage::MouseLeave:
        case ControlMessage::FocusOut:
            FadeTo(ButtonState::Normal);
            break;
        case WM_LBUTTONDOWN:
            if (Focusable()) Paint(ButtonState::Pressed);
            break;
        case WM_LBUTTONUP:
            if (Focusable()) Paint(ButtonState::Hover);
            break;
        case ControlMessage::FocusIn:
            Paint(ButtonState::Focused);
            break;
        case ControlMessage::BackgroundChanged:
            if (Type() == ControlType::Button) Paint();
            break;
        case ControlMessage::TransitionFinished:
            TransitionFrames(0);
            break;
    }
    return kUnhandled;
}

void ImageButton::FadeTo(ButtonState state) {
    TransitionFrames(kFadeFrames);
    Paint(state);
}

}  // namespace limitup
