#include <algorithm>
#include <vector>

#include "ui/framework/composition.h"
#include "ui/host/host_window.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

/// The windows whose end is under way through a host, innermost last.
std::vector<HWND>& EndingWindows() {
    static std::vector<HWND> windows;
    return windows;
}

/// Marks the window as ending for a scope. A host attached to it then would never be told of its
/// end, and would stay attached to a window that is gone.
class Ending {
public:
    Ending(HWND window, UINT message)
        : window_(message == WM_DESTROY || message == WM_NCDESTROY ? window : nullptr) {
        if (window_) EndingWindows().push_back(window_);
    }
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;
    ~Ending() {
        if (window_) EndingWindows().erase(std::ranges::find(EndingWindows(), window_));
    }

private:
    HWND window_;
};

}  // namespace

bool HostWindow::IsEnding(HWND window) {
    return std::ranges::count(EndingWindows(), window) != 0;
}

LRESULT CALLBACK HostWindow::WindowProc(HostHandle host, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
    HostWindow* self = Find(host);
    if (!self) return 0;
    // The message must reach the previous procedure even when handling it ends the host.
    const HWND window = self->window;
    const WNDPROC previous = self->previousProcedure_;
    const Ending ending(window, message);

    if (self->hooks_.message) {
        const LRESULT answer = CallByAddress(self->hooks_.message, window, message, wParam, lParam);
        if (answer != kUnhandled) {
            // No hook can keep a window alive, so none can keep its host attached.
            if ((message == WM_DESTROY || message == WM_NCDESTROY) && IsLive(host)) self->Detach();
            return answer;
        }
    }
    if (IsLive(host)) {
        if (const Answer answer = self->HandleWindowMessage(message, wParam, lParam))
            return *answer;
    }
    if (!IsLive(host) && !IsWindow(window)) return 0;
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

HostWindow::Answer HostWindow::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
        case WM_NCDESTROY:  // Also reaches a host that was attached after WM_DESTROY had begun.
            Detach();
            return {};
        case WM_SIZE:
            OnSize(wParam);
            return {};
        case WM_ACTIVATE:
            OnActivate(wParam, lParam);
            return {};
        case WM_SETTEXT:
            return OnSetText(wParam, lParam);
        case WM_PAINT:
            PaintFromBackBuffer(window, HostWindowDC(handle), backBuffer.Dc());
            return {};
        case WM_CLOSE:
            return OnClose();
        case WM_SETCURSOR:
            return OnSetCursor(reinterpret_cast<HWND>(wParam));
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_STYLECHANGED:
            RemoveStyleBits(window, WS_DLGFRAME | WS_BORDER);
            return {};
        case WM_NCCALCSIZE:  // The whole window is client area.
            return wParam ? Answer(1) : std::nullopt;
        case WM_NCACTIVATE:  // The system paints no caption.
            return 1;
        case WM_TIMER:
            DispatchControlMessage(ControlFromParam(wParam), message, wParam, lParam);
            return {};
        case WM_SYSCHAR:
            return OnSysChar(wParam, lParam) ? Answer(0) : std::nullopt;
        case WM_KEYDOWN:
            OnKeyDown(wParam, lParam);
            return {};
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_IME_COMPOSITION:
        case WM_COMMAND:
        case WM_MOUSEWHEEL:
            DispatchControlMessage(focused, message, wParam, lParam);
            return {};
        case WM_MOUSEMOVE:
            if (!trackingLeave_) trackingLeave_ = TrackMouseLeave(window);
            [[fallthrough]];
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            OnMouse(message, wParam, lParam);
            return {};
        case WM_LBUTTONDBLCLK:
            SendMessageW(window, WM_LBUTTONDOWN, DoubleClickMarker, lParam);
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave(wParam, lParam);
            return {};
        case WM_CAPTURECHANGED:
            OnCaptureChanged(reinterpret_cast<HWND>(lParam));
            return {};
        default:
            return HandleHostMessage(message, wParam, lParam);
    }
}

HostWindow::Answer HostWindow::HandleHostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case HostMessage::RequestFocus:
            FocusControl(ControlFromParam(lParam));
            return {};
        case HostMessage::SetMnemonic:
            SetMnemonic(ControlFromParam(wParam), static_cast<int>(lParam));
            return 1;
        case HostMessage::PresentLayeredNow:
            PresentLayered(window, backBuffer);
            return {};
        case HostMessage::QueueRepaint:
            return OnQueueRepaint(RedrawMode{wParam}, lParam);
        case HostMessage::ControlMoved:
            return OnControlMoved(ControlFromParam(wParam), lParam == 1);
        case HostMessage::DeliverEvent:
            return OnDeliverEvent(ControlFromParam(wParam), lParam);
        default:
            return {};
    }
}

void HostWindow::OnSize(WPARAM kind) {
    if (kind == SIZE_MINIMIZED || WindowSize(window) == size) return;
    const HostHandle self = handle;
    size = WindowSize(window);
    // The hook may move controls. Presenting the old back buffer for that would give a layered
    // window its old size back.
    SuspendPainting();
    CallByAddress(hooks_.size, window, size);
    if (!IsLive(self)) return;
    MakeSurfaces();
    SetBackground({.colour = themeColour, .quiet = true});
}

void HostWindow::OnActivate(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != WA_INACTIVE) {
        Deliver(pressed, ControlMessage::FocusIn, wParam, lParam);
    } else if (Deliver(hovered, ControlMessage::MouseLeave, wParam, lParam) && pressCaptured &&
               Deliver(pressed, ControlMessage::FocusOut, wParam, lParam)) {
        pressCaptured = false;
        ReleaseCapture();
    }
}

LRESULT HostWindow::OnSetText(WPARAM wParam, LPARAM lParam) {
    const ControlHandle title = titleLabel_.Handle();
    const LRESULT answer = CallWindowProcW(previousProcedure_, window, WM_SETTEXT, wParam, lParam);
    if (answer == TRUE && IsLive(title)) {
        titleLabel_.TextW(WideTextBytes(reinterpret_cast<const wchar_t*>(lParam)));
    }
    return answer;
}

HostWindow::Answer HostWindow::OnClose() {
    if (closing_) return 0;
    const HostHandle self = handle;
    closing_ = true;
    PlayCloseAnimation(self, settings_.closeAnimation, settings_.blurBehind);
    if (IsLive(self)) {
        closing_ = false;
        ShowWindow(window, SW_HIDE);
    }
    return {};
}

HostWindow::Answer HostWindow::OnSetCursor(HWND under) const {
    if (under != window) return {};
    const ControlState* control = StateOf(hovered);
    SetCursor(control && control->cursor ? control->cursor : settings_.cursor);
    return TRUE;
}

void HostWindow::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // A maximised window pushes its margin and its frame off the work area.
    constexpr int kOverhang = 7;
    const Rect area = WorkArea();
    info.ptMaxSize = {area.width + 2 * kOverhang, area.height + 2 * kOverhang};
    info.ptMaxPosition = {area.x - kOverhang, area.y - kOverhang};

    info.ptMinTrackSize = {36, 38};
    for (const CaptionButton& button : captionButtons_) {
        info.ptMinTrackSize.x += CaptionButtonSize(button.Kind()).width;
    }
}

HostWindow::Answer HostWindow::OnQueueRepaint(RedrawMode mode, LPARAM ticket) {
    if (const auto request = repaintBlocks_.Take(ticket)) {
        const ControlState* control = StateOf(request->control);
        QueueRepaintRect(control ? RectF(control->bounds) : request->area, mode);
    }
    return mode == RedrawMode::RepaintNow ? Answer(0) : std::nullopt;
}

LRESULT HostWindow::OnControlMoved(ControlHandle control, bool repaint) {
    const HostHandle self = handle;
    const ControlState* state = StateOf(control);
    if (!state) return 1;
    const RectF left = state->previousBounds;
    const RectF reached = state->bounds;
    if (!Deliver(control, ControlMessage::Moved) || !repaint) return 1;

    const bool putOff = IsPaintingSuspended();
    RepaintWhenPossible(left);
    if (IsLive(self)) RepaintWhenPossible(reached);
    return putOff ? 0 : 1;
}

LRESULT HostWindow::OnDeliverEvent(ControlHandle control, LPARAM ticket) {
    const auto event = eventBlocks_.Take(ticket);
    return event ? DispatchControlMessage(control, event->message, event->wParam, event->lParam)
                 : 0;
}

bool HostWindow::Deliver(ControlHandle control, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostHandle self = handle;
    DispatchControlMessage(control, message, wParam, lParam);
    return IsLive(self);
}

bool HostWindow::CallHook(const ControlHook& hook, ControlHandle control, WPARAM wParam,
                          LPARAM lParam) {
    const HostHandle self = handle;
    const ControlState* state = StateOf(control);
    CallByAddress(
        hook, HookEvent{window, control, wParam, lParam, state ? state->type : ControlType::None});
    return IsLive(self);
}

}  // namespace limitup
