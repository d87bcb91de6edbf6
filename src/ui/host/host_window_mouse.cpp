#include <utility>

#include "ui/host/hit_testing.h"
#include "ui/host/host_window.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

/// A double click on the empty window above this line maximises or restores it.
constexpr int kCaptionHeight = 30;

bool IsVisible(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state && state->visible;
}

bool IsFocusable(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state && state->focusable;
}

/// A marker must not name a control that some handler has destroyed.
ControlHandle IfLive(ControlHandle control) {
    return IsLive(control) ? control : ControlHandle::None;
}

/// Runs the system's move or sizing loop, which starts from the place that the message names.
void SendFromCursor(HWND window, UINT message, WPARAM wParam) {
    const Point cursor = CursorPosition();
    SendMessageW(window, message, wParam, MAKELPARAM(cursor.x, cursor.y));
}

}  // namespace

struct HostWindow::MouseInput {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    Point Position() const { return PointFromParam(lParam); }
    bool IsDoubleClick() const { return wParam == DoubleClickMarker; }
};

void HostWindow::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const HostHandle self = handle;
    toolTip_.Relay(message, wParam, lParam);
    if (!IsLive(self) || IsPaintingSuspended() || HitTestBorder(message, lParam)) return;
    if (pressCaptured) {
        RouteCaptured({message, wParam, lParam});
    } else {
        RouteFree({message, wParam, lParam});
    }
}

void HostWindow::OnMouseLeave(WPARAM wParam, LPARAM lParam) {
    trackingLeave_ = false;
    // A press keeps the mouse until its release, wherever the pointer goes meanwhile. Windows says
    // nothing of a leave before the capture ends, but Wine does, and letting the capture go then
    // would send the release to another window.
    if (pressCaptured) return;
    const HostHandle self = handle;
    ReleaseCapture();
    if (IsLive(self)) LeaveWindow(wParam, lParam);
}

void HostWindow::OnCaptureChanged(HWND taker) {
    // The host lets the capture go itself only after the press has ended.
    if (!pressCaptured || taker == window) return;
    // The release will go to the window that took the mouse, so the press ends now, as it does
    // when the window is deactivated.
    pressCaptured = false;
    if (LeaveWindow(0, 0)) Deliver(pressed, ControlMessage::FocusOut);
}

bool HostWindow::LeaveWindow(WPARAM wParam, LPARAM lParam) {
    const ControlHandle left = hovered;
    if (left == ControlHandle::None) return true;
    if (!Deliver(left, ControlMessage::MouseLeave, wParam, lParam) ||
        !CallHook(hooks_.mouseLeave, left, 0, 0)) {
        return false;
    }
    hovered = ControlHandle::None;
    return true;
}

bool HostWindow::HitTestBorder(UINT message, LPARAM lParam) {
    const bool canSize = settings_.resizable && !pressCaptured && !IsZoomed(window);
    if (!canSize || (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN)) return false;
    const BorderEdge edge = BorderZone(PointFromParam(lParam), size);
    if (edge == BorderEdge::None) return false;

    if (Deliver(hovered, ControlMessage::MouseLeave)) {
        hovered = ControlHandle::None;
        if (message == WM_LBUTTONDOWN) {
            SendFromCursor(window, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(edge));
        }
    }
    return true;
}

void HostWindow::RouteCaptured(const MouseInput& input) {
    const HostHandle self = handle;
    const ControlHandle holder = pressed;
    if (!Deliver(holder, input.message, ToParam(holder), input.lParam)) return;
    if (input.message != WM_LBUTTONUP) return;

    const ControlHandle under = HitTestControls(LastOf(topLevel), input.Position());
    if (!CallHook(hooks_.mouseUp, under, input.wParam, input.lParam)) return;
    // The press ends before the click, whose handler may run a message loop of its own: the mouse
    // must work in there.
    pressCaptured = false;
    pressed = ControlHandle::None;
    ReleaseCapture();
    if (!IsLive(self)) return;

    if (under == holder) {
        hovered = IfLive(under);
        if (Deliver(under, ControlMessage::Click, ToParam(under), input.lParam)) {
            CallHook(hooks_.click, under, input.wParam, input.lParam);
        }
    } else if (!IsVisible(holder) || (Leave(holder, under, input) && Enter(under, holder, input))) {
        hovered = IfLive(under);
    }
}

void HostWindow::RouteFree(const MouseInput& input) {
    const HostHandle self = handle;
    const ControlHandle under = HitTestControls(LastOf(topLevel), input.Position());
    const ControlHandle left = hovered;
    if (under != left && IsVisible(left) && !Leave(left, under, input)) return;

    switch (input.message) {
        case WM_MOUSEMOVE:
            if (under != left) Enter(under, left, input);
            break;
        case WM_LBUTTONDOWN:
            Press(under, input);
            break;
        case WM_LBUTTONUP:
            // The control that took the capture was destroyed during its press.
            if (GetCapture() == window) ReleaseCapture();
            break;
        case WM_RBUTTONDOWN:
            CallHook(hooks_.rightDown, under, input.wParam, input.lParam);
            break;
        default:
            CallHook(hooks_.rightUp, under, input.wParam, input.lParam);
            break;
    }
    if (IsLive(self) && Deliver(under, input.message, input.wParam, input.lParam)) {
        hovered = IfLive(under);
    }
}

bool HostWindow::Leave(ControlHandle left, ControlHandle entered, const MouseInput& input) {
    return Deliver(left, ControlMessage::MouseLeave, input.wParam, ToParam(entered)) &&
           CallHook(hooks_.mouseLeave, left, input.wParam, input.lParam);
}

bool HostWindow::Enter(ControlHandle entered, ControlHandle left, const MouseInput& input) {
    const HostHandle self = handle;
    if (!Deliver(entered, ControlMessage::MouseEnter, input.wParam, ToParam(left)) ||
        !CallHook(hooks_.mouseEnter, entered, input.wParam, input.lParam)) {
        return false;
    }
    // Taking away the tip in view sends its notice to the window, whose hooks may end this host.
    SetToolTip(entered);
    return IsLive(self);
}

void HostWindow::Press(ControlHandle control, const MouseInput& input) {
    const HostHandle self = handle;
    TakeWindowFocus(window);
    const bool asksForIt =
        IsLive(control) &&
        DispatchControlMessage(control, ControlMessage::QueryPress) != kUnhandled;
    if (!IsLive(self)) return;
    if (asksForIt || IsFocusable(control)) {
        TakePress(control, input);
    } else {
        PressWindow(control, input);
    }
}

void HostWindow::TakePress(ControlHandle control, const MouseInput& input) {
    if (!CallHook(hooks_.mouseDown, control, input.wParam, input.lParam) || !IsLive(control))
        return;
    pressed = control;
    pressCaptured = true;
    if (IsFocusable(control) && control != focused && !FocusByPress(control, input)) return;
    if (input.IsDoubleClick() &&
        !CallHook(hooks_.doubleClick, control, input.wParam, input.lParam)) {
        return;
    }
    if (pressCaptured) SetCapture(window);
}

bool HostWindow::FocusByPress(ControlHandle control, const MouseInput& input) {
    const ControlHandle previous = std::exchange(focused, control);
    keyboardFocused = ControlHandle::None;
    return Deliver(previous, ControlMessage::FocusOut, input.wParam, ToParam(control)) &&
           CallHook(hooks_.focusOut, previous, input.wParam, input.lParam) &&
           Deliver(control, ControlMessage::FocusIn, input.wParam, ToParam(previous)) &&
           CallHook(hooks_.focusIn, control, input.wParam, input.lParam);
}

void HostWindow::PressWindow(ControlHandle under, const MouseInput& input) {
    const bool onNothing = under == ControlHandle::None;
    const bool onCaption =
        onNothing ? input.Position().y < kCaptionHeight : under == titleLabel_.Handle();
    const bool toggles = input.IsDoubleClick() && onCaption && Shows(CaptionFlags::Maximise);
    const bool drags = settings_.draggable && !(input.IsDoubleClick() && onNothing);

    // Posted, so that the size changes after the system's move loop has ended.
    if (toggles) PostMaximiseToggle(window);
    // One move loop, also when a double click on the caption's text both toggles and drags.
    if (toggles || drags) SendFromCursor(window, WM_NCLBUTTONDOWN, HTCAPTION);
}

}  // namespace limitup
