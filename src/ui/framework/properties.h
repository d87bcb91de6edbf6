#pragma once

#include <cstdint>

#include "ui/framework/handles.h"

// The members of controls and hosts by number, for code that knows no class.
//
// A number, a flag or a handle travels as itself. A text, a rectangle or another record travels as
// its address: reading answers that of the member, writing copies from the one given. Writing tells
// no one and repaints nothing. What the library must keep consistent (identity, links, and the
// objects that it owns) can only be read.

namespace limitup {

enum class ControlProperty {
    Window = 1,
    Handle = 2,
    Parent = 3,
    Visible = 4,
    Disabled = 5,
    Focusable = 6,
    RedrawEnabled = 7,
    Cursor = 8,
    EventTable = 9,
    Bounds = 10,
    ToolTip = 11,
    Tag = 12,
    Type = 13,
    FirstChild = 14,
    LastChild = 15,
    PreviousSibling = 16,
    NextSibling = 17,
    TransitionFrame = 18,
    Surface = 19,
    Graphics = 20,
    Host = 21,
    Opacity = 22,
    Snapshot = 23,
    TransitionInterval = 24,
    SwappedObject = 25,
    PreviousBounds = 26,
    TransitionFrames = 27,
    TransitionKind = 28,
};

enum class HostProperty {
    Window = 1,
    Handle = 2,
    PreviousProcedure = 3,
    Thunk = 4,
    FocusedControl = 5,
    HoverControl = 6,
    PressedControl = 7,
    PressCaptured = 8,
    PaintingSuspended = 9,
    WindowDc = 10,
    BackDc = 11,
    BackBitmap = 12,
    BackDisplacedBitmap = 13,
    BackGraphics = 14,
    BackgroundDc = 15,
    BackgroundSource = 16,
    BackgroundBitmap = 17,
    BackgroundDisplacedBitmap = 18,
    BackgroundImage = 19,
    ThemeColour = 21,
    FirstControl = 22,
    LastControl = 23,
    CaptionFlags = 24,
    ToolTipWindow = 25,
    FrameStyle = 26,
    WindowAlpha = 27,
    BackgroundImageMode = 28,
    ShadowColour = 29,
    Resizable = 30,
    Draggable = 31,
    EdgeGlow = 32,
    CloseAnimation = 33,
    Size = 34,
    ControlClip = 35,
    KeyboardFocus = 36,
    BlurBehind = 37,
    DeferPresent = 38,
    DefaultCursor = 39,
    Margins = 40,
    FadeInDc = 41,
    FadeInBitmap = 42,
    FadeInDisplacedBitmap = 43,
    FadeInAlpha = 44,
    TrackingLeave = 45,
    AccessKeys = 46,
    CaptionButtons = 47,
    TitleIcon = 48,
    TitleLabel = 49,
    RedrawQueue = 50,
    ToolInfo = 51,
    PaintHook = 52,
    MessageHook = 53,
    MouseDownHook = 54,
    MouseUpHook = 55,
    ClickHook = 56,
    DoubleClickHook = 57,
    RightDownHook = 58,
    RightUpHook = 59,
    MouseEnterHook = 60,
    MouseLeaveHook = 61,
    FocusInHook = 62,
    FocusOutHook = 63,
    SizeHook = 64,
};

/// 0 for a handle that is not live.
std::intptr_t GetProperty(ControlHandle control, ControlProperty property);
std::intptr_t GetProperty(HostHandle host, HostProperty property);

/// Nothing for a handle that is not live.
void SetProperty(ControlHandle control, ControlProperty property, std::intptr_t value);
void SetProperty(HostHandle host, HostProperty property, std::intptr_t value);

/// Points the variable at the control's object, and has the control keep what the variable pointed
/// at. False, with nothing changed, when either is missing.
bool SwapObjectWithControl(ControlHandle control, ControlBase** variable);
/// The object that the control keeps since then.
ControlBase* SwappedObjectOf(ControlHandle control);

}  // namespace limitup
