#include "ui/controls/edit/edit_box.h"

#include "runtime/text_operations.h"
#include "ui/controls/edit/text_geometry.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/raw_memory.h"

namespace limitup {
namespace {

constexpr int kBlinkInterval = 500;

}  // namespace

ControlHandle EditBox::Create(ControlParent parent, const RectF& bounds,
                              const EditOptions& options) {
    if (IsCreated()) return Handle();
    look_ = options;
    look_.text = {};
    if (!options.multiLine) look_.scrollStyle = ScrollStyle::None;
    font_ = UiModule::FontFor(options.font);
    format_ = MakeEditFormat(Wraps());
    buffer_.SetText(options.text, options.multiLine, options.inputMode, options.passwordText);
    anchor_ = caret_ = {};
    scroll_ = {};
    return ControlBase::Create(parent, bounds, ControlType::EditBox,
                               {.visible = options.visible, .cursor = IDC_IBEAM});
}

void EditBox::Text(const TextValue& text, CaretPlace caret) {
    SendEvent(WM_SETTEXT, Identity(text.Bytes().c_str()), static_cast<LPARAM>(caret));
}

TextValue EditBox::GetSelectedText() const {
    return buffer_.RangeText(ByteIndexOf(anchor_), ByteIndexOf(caret_));
}

void EditBox::SetTextColour(ArgbColour colour) {
    look_.textColour = colour;
    Paint();
}

void EditBox::BackgroundColour(ArgbColour colour) {
    look_.backgroundColour = colour;
    Paint();
}

void EditBox::InputMode(EditInputMode mode) {
    const bool wasPassword = IsPassword();
    look_.inputMode = mode;
    buffer_.SetMode(mode);
    WhileLive(
        Handle(), [this] { SuitInputMethodToMode(); },
        [&] {
            if (IsPassword() != wasPassword) Paint(Relayout::Yes);
        });
}

void EditBox::FireChange() {
    CallByAddress(onChange_, Parent(), Handle());
}

LRESULT EditBox::HandleMessage(const Event& event) {
    const LRESULT preview = PreviewMessage(event);
    if (preview != kUnhandled || !IsLive(event.handle)) return preview;
    switch (event.message) {
        case WM_CREATE:
            OnCreate();
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        case WM_SETTEXT:
            OnSetText(TextAt(reinterpret_cast<const char*>(event.wParam)),
                      event.lParam == 1 ? CaretPlace::End : CaretPlace::Start);
            break;
        case WM_GETTEXT:
            return Identity(buffer_.Bytes());
        case WM_KEYDOWN:
            return HandleKey(event.wParam);
        case WM_COMMAND:
            return HandleKey(event.wParam, /*fromMenu=*/true);
        case WM_CHAR:
            OnChar(event.wParam);
            break;
        case WM_IME_COMPOSITION:
            OnComposition(event.lParam);
            break;
        case WM_TIMER:
            BlinkCaret(!caretDrawn_ && blinkTimer_.IsRunning());
            break;
        case WM_LBUTTONDOWN:
            OnPress(event);
            break;
        case WM_MOUSEMOVE:
            if (event.wParam == ToParam(Handle())) OnDrag(event.Position());
            break;
        case WM_LBUTTONUP:
            PlaceCaret();
            break;
        case WM_RBUTTONUP:
            ShowContextMenu();
            break;
        case WM_MOUSEWHEEL:
            OnWheel(GET_WHEEL_DELTA_WPARAM(event.wParam));
            break;
        case ControlMessage::FocusIn:
            OnFocusIn();
            break;
        case ControlMessage::FocusOut:
            OnFocusOut();
            break;
        case ControlMessage::Resized:
            Paint(Relayout::Yes);
            break;
        case ControlMessage::OpacityChanged:
            OnOpacityChanged(static_cast<int>(event.lParam));
            break;
    }
    return kUnhandled;
}

void EditBox::OnCreate() {
    const float fontHeight = FontHeightOf(OwnSurface().Graphics(), font_.Get());
    systemCaret_.Create(WindowHandle(), ToInt(fontHeight + 3));
    WhileLive(
        Handle(), [this] { CreateScrollBars(); }, [this] { Paint(Relayout::Yes); });
}

void EditBox::CreateScrollBars() {
    if (!look_.multiLine) return;
    const ControlHandle self = Handle();
    const auto create = [&](ScrollBar& bar, ScrollStyle style, ScrollOrientation orientation,
                            void (EditBox::*onScroll)(int)) {
        bar.Create(self, {},
                   {.orientation = orientation, .visible = HasBar(look_.scrollStyle, style)});
        if (!IsLive(self)) return false;
        bar.SetOnScroll(SlotAddress(self, onScroll));
        bar.TransitionInterval(0);
        return true;
    };
    if (create(verticalBar_, ScrollStyle::Vertical, ScrollOrientation::Vertical,
               &EditBox::OnVerticalScroll)) {
        create(horizontalBar_, ScrollStyle::Horizontal, ScrollOrientation::Horizontal,
               &EditBox::OnHorizontalScroll);
    }
}

void EditBox::OnDestroy() {
    buffer_ = {};
    anchor_ = caret_ = {};
    scroll_ = {};
    format_.Delete();
    ReleaseFont();
    blinkTimer_.Stop();
    systemCaret_.Destroy();
    savedImeContext_.GiveBack();
}

void EditBox::OnFocusIn() {
    StartTimer(blinkTimer_, kBlinkInterval);
    WhileLive(
        Handle(), [this] { Paint(); }, [this] { SuitInputMethodToMode(); });
}

void EditBox::OnFocusOut() {
    blinkTimer_.Stop();
    anchor_ = caret_;
    // The paint composes the whole box again, which takes the caret off the window too.
    WhileLive(
        Handle(), [this] { SuitInputMethodToMode(); }, [this] { Paint(); });
}

void EditBox::SuitInputMethodToMode() {
    if (blinkTimer_.IsRunning() && InputMode() != EditInputMode::Normal) {
        savedImeContext_.Take(WindowHandle());
    } else {
        savedImeContext_.GiveBack();
    }
}

void EditBox::OnOpacityChanged(int opacity) {
    WhileLive(
        Handle(), [&] { verticalBar_.Opacity(opacity); }, [&] { horizontalBar_.Opacity(opacity); });
}

}  // namespace limitup
