#include "ui/framework/properties.h"
#include "ui/framework/property_value.h"
#include "ui/host/host_window.h"

namespace limitup {

/// Hands the member that a writable property stands for to `use`.
template <class Self, class Use>
void HostWindow::VisitSetting(Self& self, HostProperty property, Use use) {
    using enum HostProperty;
    // clang-format off
    switch (property) {
        case FocusedControl:      return use(self.focused);
        case HoverControl:        return use(self.hovered);
        case PressedControl:      return use(self.pressed);
        case PressCaptured:       return use(self.pressCaptured);
        case BackgroundSource:    return use(self.settings_.backgroundSource);
        case ThemeColour:         return use(self.themeColour);
        case CaptionFlags:        return use(self.settings_.caption);
        case FrameStyle:          return use(self.frameStyle);
        case WindowAlpha:         return use(self.windowAlpha);
        case BackgroundImageMode: return use(self.settings_.imageMode);
        case ShadowColour:        return use(self.settings_.shadowColour);
        case Resizable:           return use(self.settings_.resizable);
        case Draggable:           return use(self.settings_.draggable);
        case EdgeGlow:            return use(self.settings_.edgeGlow);
        case CloseAnimation:      return use(self.settings_.closeAnimation);
        case KeyboardFocus:       return use(self.keyboardFocused);
        case BlurBehind:          return use(self.settings_.blurBehind);
        case DeferPresent:        return use(self.settings_.deferPresent);
        case DefaultCursor:       return use(self.settings_.cursor);
        case Margins:             return use(self.settings_.margins);
        case FadeInAlpha:         return use(self.fadeIn_.alpha);
        case TrackingLeave:       return use(self.trackingLeave_);
        case PaintHook:           return use(self.hooks_.paint);
        case MessageHook:         return use(self.hooks_.message);
        case MouseDownHook:       return use(self.hooks_.mouseDown);
        case MouseUpHook:         return use(self.hooks_.mouseUp);
        case ClickHook:           return use(self.hooks_.click);
        case DoubleClickHook:     return use(self.hooks_.doubleClick);
        case RightDownHook:       return use(self.hooks_.rightDown);
        case RightUpHook:         return use(self.hooks_.rightUp);
        case MouseEnterHook:      return use(self.hooks_.mouseEnter);
        case MouseLeaveHook:      return use(self.hooks_.mouseLeave);
        case FocusInHook:         return use(self.hooks_.focusIn);
        case FocusOutHook:        return use(self.hooks_.focusOut);
        case SizeHook:            return use(self.hooks_.size);
        default:                  return;
    }
    // clang-format on
}

std::intptr_t HostWindow::ReadStructure(HostProperty property) const {
    using enum HostProperty;
    const auto image = backgroundImage.lock();
    // clang-format off
    switch (property) {
        case Window:                    return ToPropertyValue(window);
        case Handle:                    return ToPropertyValue(handle);
        case PreviousProcedure:         return ToPropertyValue(previousProcedure_);
        case Thunk:                     return ToPropertyValue(code_);
        case PaintingSuspended:         return ToPropertyValue(IsPaintingSuspended());
        case WindowDc:                  return ToPropertyValue(HostWindowDC(handle));
        case BackDc:                    return ToPropertyValue(backBuffer.Dc());
        case BackBitmap:                return ToPropertyValue(backBuffer.Bitmap());
        case BackDisplacedBitmap:       return ToPropertyValue(backBuffer.DisplacedBitmap());
        case BackGraphics:              return ToPropertyValue(backBuffer.Graphics());
        case BackgroundDc:              return ToPropertyValue(backgroundLayer.Dc());
        case BackgroundBitmap:          return ToPropertyValue(backgroundLayer.Bitmap());
        case BackgroundDisplacedBitmap: return ToPropertyValue(backgroundLayer.DisplacedBitmap());
        case BackgroundImage:           return image ? ToPropertyValue(image->Image()) : 0;
        case FirstControl:              return ToPropertyValue(FirstOf(topLevel));
        case LastControl:               return ToPropertyValue(LastOf(topLevel));
        case ToolTipWindow:             return ToPropertyValue(toolTip_.Window());
        case Size:                      return ToPropertyValue(size);
        case ControlClip:               return controlClip ? ToPropertyValue(*controlClip) : 0;
        case FadeInDc:                  return ToPropertyValue(fadeIn_.shown.Dc());
        case FadeInBitmap:              return ToPropertyValue(fadeIn_.shown.Bitmap());
        case FadeInDisplacedBitmap:     return ToPropertyValue(fadeIn_.shown.DisplacedBitmap());
        case AccessKeys:                return ToPropertyValue(accessKeys_);
        case CaptionButtons:            return ToPropertyValue(captionButtons_);
        case TitleIcon:                 return ToPropertyValue(titleIcon_.Handle());
        case TitleLabel:                return ToPropertyValue(titleLabel_.Handle());
        case RedrawQueue:               return ToPropertyValue(redrawQueue_);
        case ToolInfo:                  return ToPropertyValue(toolTip_.Tool());
        default:                        return 0;
    }
    // clang-format on
}

std::intptr_t HostWindow::ReadProperty(HostProperty property) const {
    std::intptr_t value = ReadStructure(property);
    VisitSetting(*this, property, [&](const auto& member) { value = ToPropertyValue(member); });
    return value;
}

void HostWindow::WriteProperty(HostProperty property, std::intptr_t value) {
    if (property != HostProperty::PaintingSuspended) {
        VisitSetting(*this, property, [=](auto& member) { AssignPropertyValue(member, value); });
    } else if (value != 0) {
        SuspendPainting();
    } else {
        ResumePainting();
    }
}

}  // namespace limitup
