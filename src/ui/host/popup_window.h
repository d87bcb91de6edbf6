#pragma once

#include <optional>

#include "runtime/system_handles.h"
#include "ui/framework/drawing/geometry.h"
#include "ui/framework/handles.h"
#include "ui/framework/ui_module.h"
#include "ui/host/host_options.h"

// What drop-down lists and menus share. A popup is a top-level window with a host and a message
// loop of its own.

namespace limitup {

enum class PopupKind { None = 0, Menu = 1, DropDown = 2, MessageBox = 3 };

/// On every popup: its `PopupKind`.
inline constexpr wchar_t Kv_Wnd_Flags[] = L"Kv_Wnd_Flags";
/// On every menu window: the root window of its chain.
inline constexpr wchar_t Kv_DirectUI_Host[] = L"Kv_DirectUI_Host";
/// On a menu window: its open sub-menu's window.
inline constexpr wchar_t Kv_DirectUI_Sub[] = L"Kv_DirectUI_Sub";
/// On a menu window: the row whose sub-menu is open.
inline constexpr wchar_t Kv_DirectUI_Act[] = L"Kv_DirectUI_Act";
/// On a root menu window: the owner's control that was under the cursor.
inline constexpr wchar_t Kv_DirectUI_Event[] = L"Kv_DirectUI_Event";
/// On a menu window: the menu's theme colour.
inline constexpr wchar_t Kv_DirectUI_pWnd[] = L"Kv_DirectUI_pWnd";
/// On a message box.
inline constexpr wchar_t Kv_DirectUI_MsgBox[] = L"Kv_DirectUI_MsgBox";

struct PopupOptions {
    TextValue title;
    /// In screen coordinates. What is left out centres the window in the work area.
    std::optional<int> x;
    std::optional<int> y;
    int width = 380;
    int height = 250;
    const wchar_t* className = Kv_DirectUI;
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;
    DWORD extendedStyle = 0;
    bool show = false;
};

/// Null when the system refuses. The window may close itself before its owner lets go of it.
OwnedWindow CreatePopupWindow(HWND owner, const PopupOptions& options = {});

/// The hidden, borderless window of a menu or a list. `bounds` are in screen coordinates.
OwnedWindow CreateTopmostPopup(HWND owner, const TextValue& title, const Rect& bounds);

/// For a layered popup that stays where it is, and whose whole background its paint hook draws.
HostOptions FramelessPopupOptions(WindowAlpha alpha, std::optional<Rgb> colour = {});

/// Asks the window, if there is one, to close from the message loop.
void PostClose(HWND window);

/// A popup's message hook. It closes the popup on Esc or when it loses the activation, and makes
/// letters and digits the access keys of a menu.
LRESULT PopupWindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Dispatches all of the thread's messages until the popup is gone. WM_QUIT destroys the popup, and
/// is posted again for the loop outside.
void RunPopupLoop(HWND popup);

/// The control of an adopted window under a point of the screen, or else under the cursor.
ControlHandle ControlAtCursor(HWND window, std::optional<Point> screenPoint = {});

/// The primary screen without the taskbar, in screen coordinates.
Rect WorkArea();

}  // namespace limitup
