#pragma once

#include <string>

#include "runtime/system_handles.h"
#include "runtime/text_value.h"
#include "ui/framework/drawing/geometry.h"

namespace limitup {

/// A system tooltip with one tool, which is moved to wherever a tip is wanted.
///
/// It is told of the mouse instead of subclassing the window itself. A subclass that is removed
/// during WM_DESTROY puts back the procedure it found, which by then is the host's freed thunk.
class ToolTipWindow {
public:
    void Create(HWND watched);
    void Destroy();

    /// `area` is in the watched window's client coordinates. An empty text removes the tool.
    void Show(const RectF& area, const TextValue& text);

    /// Every mouse message of the watched window goes here.
    void Relay(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND Window() const { return window_.Get(); }
    const TOOLINFOW& Tool() const { return tool_; }

private:
    void Tell(UINT message);

    OwnedWindow window_;
    TOOLINFOW tool_{};
    std::wstring text_;  ///< Empty while there is no tool.
};

}  // namespace limitup
