#pragma once

#include <functional>

#include "ui/framework/drawing/geometry.h"
#include "ui/framework/handles.h"

namespace limitup {

/// What a control receives besides WM_CREATE, WM_PAINT, WM_DESTROY, WM_TIMER and input. These are
/// plain message numbers, so that one switch takes both kinds.
struct ControlMessage {
    enum : UINT {
        FocusIn = 0x2800,              ///< lParam: the control that lost the focus.
        FocusOut = 0x2801,             ///< lParam: the control that gains it.
        MouseEnter = 0x2802,           ///< lParam: the control that the mouse left.
        MouseLeave = 0x2803,           ///< lParam: the control that the mouse enters.
        Click = 0x2804,                ///< By the mouse, Enter, Space or an access key.
        Resized = 0x2805,              ///< wParam, lParam: the new width and height.
        Hidden = 0x2806,               ///< After `Visible(false)`.
        Shown = 0x2807,                ///< After `Visible(true)`.
        DrawTransitionFrame = 0x2808,  ///< lParam: a `FrameContext`. Answer 1 after drawing it.
        QueryPress = 0x280A,           ///< Any answer takes a press without being focusable.
        QueryDisabledLook = 0x280E,    ///< Any answer keeps the control from being dimmed.
        Moved = 0x2811,                ///< After every change of the bounds.
        QueryFocus = 0x2814,           ///< Answer 1 or 0 to overrule the host's record.
        OpacityChanged = 0x2815,       ///< lParam: the new opacity.
        BackgroundChanged = 0x2816,    ///< The host has a new picture behind the control.
        TransitionStarted = 0x2817,    ///< Before the first frame.
        TransitionFinished = 0x2818,   ///< After the last, unless a paint cut the transition short.
    };
};

/// The window messages by which controls ask things of their host.
struct HostMessage {
    enum : UINT {
        RequestFocus = 0x2800,       ///< lParam: the control.
        SetMnemonic = 0x280B,        ///< wParam: the control; lParam: its access key, or 0.
        PresentLayeredNow = 0x280D,  ///< Pushes the whole back buffer.
        QueueRepaint = 0x2810,       ///< wParam: a `RedrawMode`; lParam: a `RepaintBlock`'s ticket.
        ControlMoved = 0x2811,       ///< wParam: the control; lParam: 1 to repaint both areas.
        DeliverEvent = 0x2812,       ///< wParam: the control; lParam: an `EventBlock`'s ticket.
    };
};

enum class RedrawMode : WPARAM {
    Append = 0,
    RepaintNow = 1,
    InsertFirst = 2,
};

/// The answer of a handler or a hook that leaves the message to the default handling.
inline constexpr LRESULT kUnhandled = -1;

/// The wParam of the WM_LBUTTONDOWN that is the second press of a double click.
inline constexpr WPARAM DoubleClickMarker = 10086;

/// The halves of a message parameter, with their sign.
constexpr int LoWord(LPARAM param) {
    return static_cast<std::int16_t>(param);
}
constexpr int HiWord(LPARAM param) {
    return static_cast<std::int16_t>(param >> 16);
}

/// The place that a mouse message carries.
constexpr Point PointFromParam(LPARAM param) {
    return {LoWord(param), HiWord(param)};
}

/// Whether a key was down when the message being handled was made.
inline bool IsKeyDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

/// One message to one control.
struct Event {
    ControlHandle parent = ControlHandle::None;  ///< None at the top level.
    ControlHandle handle = ControlHandle::None;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    /// Of a mouse message: the pointer, in the host window's client coordinates.
    Point Position() const { return PointFromParam(lParam); }
    /// Of a focus or hover event: the control on the other side of the change.
    ControlHandle OtherControl() const { return ControlFromParam(lParam); }
    bool IsDoubleClick() const { return message == WM_LBUTTONDOWN && wParam == DoubleClickMarker; }
};

using EventRoutine = std::function<void(const Event&)>;

}  // namespace limitup
