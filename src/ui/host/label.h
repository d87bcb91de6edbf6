#pragma once

#include <optional>
#include <string>

#include "ui/framework/control_base.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/drawing/text_format.h"
#include "ui/framework/ui_module.h"

namespace limitup {

/// Where a single line stands between the top and the bottom of its control.
enum class VerticalAlignment { Top = 0, Centre = 1, Bottom = 2 };

struct LabelOptions {
    TextValue text;
    ArgbColour textColour = kDefaultTextColour;
    /// No background is filled without a mode.
    std::optional<Gdiplus::LinearGradientMode> gradientMode = Gdiplus::LinearGradientModeHorizontal;
    ArgbColour gradientColour1 = kNoColour;
    ArgbColour gradientColour2 = kNoColour;
    bool multiLine = false;
    bool autoContrast = false;  ///< White or black text, whichever stands out from the window.
    FontChoice font;
    Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
    Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingNone;
    TextEffect effect = TextEffect::None;
    ArgbColour effectColour = kNoColour;
    BorderStyle border = BorderStyle::None;
    bool visible = true;
};

/// A text that is only read: the title of a window, or a caption beside another control. Every
/// setter paints it again.
class Label : public ControlBase {
public:
    ~Label() override { EndLife(); }
    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const LabelOptions& options = {});

    /// The same text again changes nothing, unless a transition is asked for.
    TextValue Text() const { return Utf16ToText(text_); }
    void Text(const TextValue& text, std::optional<Transition> transition = {});
    const std::wstring& TextW() const { return text_; }
    void TextW(std::wstring text, std::optional<Transition> transition = {});

    ArgbColour TextColour() const { return look_.textColour; }
    void TextColour(ArgbColour colour) { Restyle(look_.textColour, colour); }
    bool AutoContrast() const { return look_.autoContrast; }
    void AutoContrast(bool on) { Restyle(look_.autoContrast, on); }
    TextEffect Effect() const { return look_.effect; }
    void Effect(TextEffect effect) { Restyle(look_.effect, effect); }
    ArgbColour EffectColour() const { return look_.effectColour; }
    void EffectColour(ArgbColour colour) { Restyle(look_.effectColour, colour); }

    limitup::BorderStyle BorderStyle() const { return look_.border; }
    void BorderStyle(limitup::BorderStyle style) { Restyle(look_.border, style); }
    std::optional<Gdiplus::LinearGradientMode> GradientMode() const { return look_.gradientMode; }
    void GradientMode(std::optional<Gdiplus::LinearGradientMode> mode);
    ArgbColour GradientColour1() const { return look_.gradientColour1; }
    void GradientColour1(ArgbColour colour) { Restyle(look_.gradientColour1, colour); }
    ArgbColour GradientColour2() const { return look_.gradientColour2; }
    void GradientColour2(ArgbColour colour) { Restyle(look_.gradientColour2, colour); }

    const SharedFont& Font() const { return font_; }
    void Font(SharedFont font);
    TextValue FontName() const { return FontFamilyName(font_.Get()); }
    void FontName(const TextValue& family) { Font(UiModule::FontFor({.family = family}, font_)); }
    int FontStyle() const { return FontStyleOf(font_.Get()); }
    void FontStyle(int style) { Font(UiModule::FontFor({.style = style}, font_)); }
    int FontSize() const { return ToInt(FontSizeOf(font_.Get())); }
    void FontSize(int pixels) { Font(UiModule::FontFor({.size = pixels}, font_)); }

    GpStringFormat* StringFormat() const { return format_.Handle(); }
    void StringFormat(OwnedStringFormat format);
    Gdiplus::StringAlignment Alignment() const { return format_.Alignment(); }
    void Alignment(Gdiplus::StringAlignment alignment);
    Gdiplus::StringTrimming Trimming() const { return format_.Trimming(); }
    void Trimming(Gdiplus::StringTrimming trimming);
    int FormatFlags() const { return format_.Flags(); }
    void FormatFlags(int flags);
    /// Setting it replaces all format flags.
    bool MultiLine() const { return look_.multiLine; }
    void MultiLine(bool on);
    limitup::VerticalAlignment VerticalAlignment() const { return vertical_; }
    void VerticalAlignment(limitup::VerticalAlignment alignment) { Restyle(vertical_, alignment); }

    LRESULT HandleMessage(const Event& event) override;

protected:
    virtual void MeasureText();
    virtual void ReleaseFont() { font_ = {}; }
    virtual void Paint();

    /// Asked first; any answer but `kUnhandled` ends the handling.
    virtual LRESULT PreviewMessage(const Event&) { return kUnhandled; }
    virtual void OnCreated() {}
    /// May change the box, in surface coordinates, that the text is about to be drawn in.
    virtual void OnTextRect(RectF&) {}

    /// The text's box in whole pixels, as last measured.
    Size MeasuredSize() const { return measured_; }

private:
    TextRun Run() const { return {text_, font_.Get(), format_.Handle()}; }
    RectF TextRectIn(const RectF& inside) const;
    void PaintText(const PaintContext& paint);
    void MeasureAndRender();

    LabelOptions look_;
    std::wstring text_;
    SharedFont font_;
    TextFormat format_;
    limitup::VerticalAlignment vertical_ = limitup::VerticalAlignment::Centre;
    Size measured_;
    std::optional<Transition> pendingTransition_;
};

}  // namespace limitup
