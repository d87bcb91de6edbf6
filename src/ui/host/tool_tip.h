#pragma once

#include <memory>
#include <string>

#include "runtime/system_handles.h"
#include "runtime/text_value.h"
#include "ui/framework/drawing/geometry.h"

namespace limitup {

/// A system tooltip with one tool, which is moved to wherever a tip is wanted.
///
/// It is told of the mouse instead of subclassing the window itself, so that it puts no procedure
/// of its own in front of the host's.
///
/// The tooltip sends its notices to the watched window, whose handlers may end this object's owner
/// and this object with it. So `Destroy`, `Show` and `Relay` call outwards: the owner resolves
/// itself again after each. The system's tooltip is handed only copies that live on the stack, and
/// its window is destroyed only once no call to it is under way.
class ToolTipWindow {
public:
    void Create(HWND watched);
    void Destroy();

    /// Takes the tip in view away, if any: the tooltip tells the watched window so, whose handlers
    /// may do anything. False when this object did not outlive that.
    bool Hide() { return RemoveTool(); }
    /// `area` is in the watched window's client coordinates. An empty text removes the tool.
    void Show(RectF area, const TextValue& text);

    /// Every mouse message of the watched window goes here.
    void Relay(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND Window() const { return window_.Get(); }
    const TOOLINFOW& Tool() const { return tool_; }

private:
    /// False when this object did not outlive the call.
    bool RemoveTool();
    bool Tell(UINT message, const void* argument) const;

    OwnedWindow window_;
    TOOLINFOW tool_{};
    std::wstring text_;  ///< Empty while there is no tool.
    /// Goes with this object, which tells a call that it has outlived it.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace limitup
