#pragma once

#include <optional>
#include <string>

#include "ui/framework/control_base.h"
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
    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const LabelOptions& options = {});

    TextValue Text() const;
    void Text(const TextValue& text, std::optional<Transition> transition = {});
    const std::wstring& TextW() const;
    void TextW(std::wstring text, std::optional<Transition> transition = {});

    LRESULT HandleMessage(const Event& event) override;
};

}  // namespace limitup
