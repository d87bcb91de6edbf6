#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "runtime/text_value.h"
#include "ui/framework/host_state.h"

// Reading and changing what the system keeps of any window.

namespace limitup {

enum class StyleWord { Style = GWL_STYLE, Extended = GWL_EXSTYLE };

/// True when the window has any of the bits.
bool HasStyleBits(HWND window, DWORD bits, StyleWord word = StyleWord::Style);
/// Changes nothing when the window already has one of the bits.
void AddStyleBits(HWND window, DWORD bits, StyleWord word = StyleWord::Style);
void RemoveStyleBits(HWND window, DWORD bits, StyleWord word = StyleWord::Style);

enum class IconSize { Small = ICON_SMALL, Big = ICON_BIG };

/// The window's own icon, or else that of its class.
HICON WindowIcon(HWND window, IconSize size = IconSize::Small);
TextValue WindowTextAnsi(HWND window);
/// A copy of the zero-terminated text that a message carries; empty for none.
std::wstring WideTextBytes(const wchar_t* text);

/// The outer rectangle, in screen coordinates.
Rect WindowBounds(HWND window);
Size WindowSize(HWND window);
/// In screen coordinates.
Point CursorPosition();

/// A window property that holds a window, a handle or a number; zero when it is absent.
template <class T>
T WindowProperty(HWND window, const wchar_t* name) {
    if constexpr (std::is_pointer_v<T>) {
        return static_cast<T>(GetPropW(window, name));
    } else {
        return static_cast<T>(reinterpret_cast<std::uintptr_t>(GetPropW(window, name)));
    }
}

template <class T>
void SetWindowProperty(HWND window, const wchar_t* name, T value) {
    if constexpr (std::is_pointer_v<T>) {
        SetPropW(window, name, value);
    } else {
        SetPropW(window, name, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)));
    }
}

/// Asks for WM_MOUSELEAVE, or whatever else the TME_ flags name.
bool TrackMouseLeave(HWND window, DWORD flags = TME_LEAVE);
/// Gives the window the system's keyboard focus, unless it has it.
void TakeWindowFocus(HWND window);

/// Asks for the window to be restored if it is maximised, and else to be maximised.
void PostMaximiseToggle(HWND window);

/// Only Windows 6 blurs what lies behind a window.
bool SystemCanBlur();

/// Blurs what lies behind a rounded rectangle, in client coordinates, of a layered window with a
/// frame. The answer is whether the system was asked to.
bool EnableBlurBehind(HWND window, const RECT& area, int corner, FrameStyle style,
                      WindowAlpha alpha);

}  // namespace limitup
