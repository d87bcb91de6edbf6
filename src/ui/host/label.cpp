#include "ui/host/label.h"

#include <algorithm>
#include <utility>

#include "ui/framework/host_state.h"
#include "ui/framework/paint_pass.h"

namespace limitup {
namespace {

constexpr float kPadding = 2;

int FlagsFor(bool multiLine) {
    using namespace Gdiplus;
    return multiLine ? StringFormatFlagsNoFontFallback | StringFormatFlagsMeasureTrailingSpaces |
                           StringFormatFlagsLineLimit | StringFormatFlagsNoClip
                     : StringFormatFlagsNoWrap;
}

}  // namespace

ControlHandle Label::Create(ControlParent parent, const RectF& bounds,
                            const LabelOptions& options) {
    if (IsCreated()) return Handle();
    look_ = options;
    text_ = TextToUtf16(options.text);
    font_ = UiModule::FontFor(options.font);
    format_.Create(FlagsFor(options.multiLine));
    format_.Alignment(options.alignment);
    format_.Trimming(options.trimming);
    vertical_ = limitup::VerticalAlignment::Centre;
    pendingTransition_.reset();
    return ControlBase::Create(parent, bounds, ControlType::Label,
                               {.visible = options.visible, .focusable = false});
}

void Label::Text(const TextValue& text, std::optional<Transition> transition) {
    TextW(TextToUtf16(text), transition);
}

void Label::TextW(std::wstring text, std::optional<Transition> transition) {
    pendingTransition_ = transition;
    if (transition) {
        TransitionStyle(transition->kind);
    } else if (text == text_) {
        return;
    }
    text_ = std::move(text);
    MeasureAndRender();
}

void Label::GradientMode(std::optional<Gdiplus::LinearGradientMode> mode) {
    Restyle(look_.gradientMode, mode);
}

void Label::Font(SharedFont font) {
    ReleaseFont();
    font_ = std::move(font);
    MeasureAndRender();
}

void Label::StringFormat(OwnedStringFormat format) {
    format_ = TextFormat(std::move(format));
    MeasureAndRender();
}

void Label::Alignment(Gdiplus::StringAlignment alignment) {
    format_.Alignment(alignment);
    Render();
}

void Label::Trimming(Gdiplus::StringTrimming trimming) {
    format_.Trimming(trimming);
    Render();
}

void Label::FormatFlags(int flags) {
    format_.Flags(flags);
    Render();
}

void Label::MultiLine(bool on) {
    look_.multiLine = on;
    FormatFlags(FlagsFor(on));
}

LRESULT Label::HandleMessage(const Event& event) {
    const LRESULT preview = PreviewMessage(event);
    if (preview != kUnhandled || !IsLive(event.handle)) return preview;
    switch (event.message) {
        case WM_CREATE:
            MeasureText();
            OnCreated();
            break;
        case WM_DESTROY:
            text_.clear();
            look_.effectColour = kNoColour;
            ReleaseFont();
            format_.Delete();
            break;
        case WM_PAINT:
            Paint();
            break;
        case ControlMessage::FocusIn:
        case ControlMessage::FocusOut:
            if (Focusable()) Paint();
            break;
        case ControlMessage::Resized:
            MeasureText();
            break;
        case ControlMessage::BackgroundChanged:
            if (look_.autoContrast) Paint();
            break;
        case ControlMessage::TransitionFinished:
            pendingTransition_.reset();
            TransitionFrames(0, 0);
            break;
    }
    return kUnhandled;
}

void Label::MeasureAndRender() {
    MeasureText();
    Render();
}

void Label::MeasureText() {
    GpGraphics* graphics = OwnSurface().Graphics();
    const RectF layout{0, 0, look_.multiLine ? 0 : Bounds().width, 0};
    RectF box = MeasureString(graphics, Run(), layout).value_or(RectF{});
    // Limited afterwards: in a layout just one line high, Wine may find room for no line at all.
    if (!look_.multiLine) box.height = std::min(box.height, FontHeightOf(graphics, font_.Get()));
    measured_ = {ToInt(RoundNumber(box.width)), ToInt(RoundNumber(box.height))};
}

void Label::Paint() {
    if (pendingTransition_)
        TransitionFrames(pendingTransition_->frames, pendingTransition_->interval);
    const auto paint = BeginControlPaint(Handle(), {.commit = true});
    if (!paint) return;
    DrawFrame(paint->graphics, paint->rect, look_.border);
    if (look_.gradientMode) {
        FillGradient(paint->graphics, paint->rect, look_.gradientColour1, look_.gradientColour2,
                     *look_.gradientMode);
    }
    if (!text_.empty()) {
        PaintText(*paint);
        DrawKeyboardFocus(*paint);
    }
    EndControlPaint(*paint);
}

void Label::PaintText(const PaintContext& paint) {
    const RectF inside = InsetRectF(paint.rect, kPadding);
    RectF box = TextRectIn(inside);
    OnTextRect(box);
    const ArgbColour colour = look_.autoContrast
                                  ? ContrastingColour(paint.window, Bounds(), look_.textColour)
                                  : look_.textColour;
    SetClipRect(paint.graphics, inside);
    DrawTextWithEffect(paint.graphics, box, Run(), colour, look_.effect, look_.effectColour);
    ResetClip(paint.graphics);
}

RectF Label::TextRectIn(const RectF& inside) const {
    if (look_.multiLine) {
        // Room for one line more, so that the last one is cut by the clip instead of left out.
        const float line = FontHeightOf(OwnSurface().Graphics(), font_.Get()) + 3;
        return {inside.x, inside.y, inside.width, Bounds().height + line};
    }
    const auto height = static_cast<float>(measured_.height);
    float y = inside.y;
    switch (vertical_) {
        case limitup::VerticalAlignment::Top:
            y += kPadding;
            break;
        case limitup::VerticalAlignment::Centre:
            y += (inside.height - height) / 2;
            break;
        case limitup::VerticalAlignment::Bottom:
            y += inside.height - height - kPadding;
            break;
    }
    return MakeRectF(Truncated({inside.x, y, inside.width, height}));
}

}  // namespace limitup
