#include "ui/host/popup_window.h"

#include "ui/framework/host_state.h"
#include "ui/host/hit_testing.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

void OnDeactivated(HWND popup, PopupKind kind, HWND activated) {
    if (kind == PopupKind::DropDown) PostClose(popup);
    if (kind == PopupKind::Menu && !WindowProperty<HWND>(activated, Kv_DirectUI_Host)) {
        PostClose(WindowProperty<HWND>(popup, Kv_DirectUI_Host));
    }
}

/// Only for these keys is the key code also the character; that of F5 is a "t".
bool IsLetterOrDigitKey(WPARAM key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

void OnKeyDown(HWND popup, PopupKind kind, WPARAM key, LPARAM flags) {
    if (kind == PopupKind::Menu && IsLetterOrDigitKey(key)) {
        SendMessageW(popup, WM_SYSCHAR, key, flags);
    }
    if (key == VK_ESCAPE) PostClose(popup);
}

void RemoveProperties(HWND popup) {
    for (const wchar_t* name :
         {Kv_DirectUI_Host, Kv_DirectUI_Sub, Kv_DirectUI_Act, Kv_DirectUI_Event, Kv_DirectUI_pWnd,
          Kv_DirectUI_MsgBox, Kv_Wnd_Flags}) {
        RemovePropW(popup, name);
    }
}

}  // namespace

OwnedWindow CreatePopupWindow(HWND owner, const PopupOptions& options) {
    const Rect area = WorkArea();
    int creationParameter = 0;
    OwnedWindow popup(CreateWindowExW(
        options.extendedStyle, options.className, TextToUtf16(options.title).c_str(), options.style,
        options.x.value_or(area.x + (area.width - options.width) / 2),
        options.y.value_or(area.y + (area.height - options.height) / 2), options.width,
        options.height, owner, nullptr, GetModuleHandleW(nullptr), &creationParameter));
    if (!popup) return popup;

    for (const IconSize size : {IconSize::Small, IconSize::Big}) {
        SendMessageW(popup.Get(), WM_SETICON, static_cast<WPARAM>(size),
                     reinterpret_cast<LPARAM>(WindowIcon(popup.Get(), size)));
    }
    if (options.show) {
        ShowWindow(popup.Get(), SW_SHOWNORMAL);
        UpdateWindow(popup.Get());
    }
    return popup;
}

OwnedWindow CreateTopmostPopup(HWND owner, const TextValue& title, const Rect& bounds) {
    return CreatePopupWindow(owner, {.title = title,
                                     .x = bounds.x,
                                     .y = bounds.y,
                                     .width = bounds.width,
                                     .height = bounds.height,
                                     .style = WS_POPUP,
                                     .extendedStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST});
}

HostOptions FramelessPopupOptions(WindowAlpha alpha, std::optional<Rgb> colour) {
    return {.colour = colour,
            .caption = CaptionFlags::None,
            .alpha = alpha,
            .frameStyle = FrameStyle::None,
            .deferPresent = false,
            .resizable = false,
            .draggable = false};
}

void PostClose(HWND window) {
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
}

LRESULT PopupWindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto kind = [window] { return WindowProperty<PopupKind>(window, Kv_Wnd_Flags); };
    if (message == WM_ACTIVATE && wParam == WA_INACTIVE) {
        OnDeactivated(window, kind(), reinterpret_cast<HWND>(lParam));
    } else if (message == WM_KEYDOWN) {
        OnKeyDown(window, kind(), wParam, lParam);
    } else if (message == WM_DESTROY) {
        RemoveProperties(window);
    }
    return kUnhandled;
}

void RunPopupLoop(HWND popup) {
    MSG message{};
    while (IsWindow(popup)) {
        // Not GetMessage: a message sent from another thread can destroy the popup inside it, and
        // it would go on waiting.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (IsWindow(popup)) WaitMessage();
        } else if (message.message == WM_QUIT) {
            DestroyWindow(popup);
            PostQuitMessage(static_cast<int>(message.wParam));
        } else {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

ControlHandle ControlAtCursor(HWND window, std::optional<Point> screenPoint) {
    const HostState* host = Resolve(HostOf(window));
    if (!host) return ControlHandle::None;
    const Point point = screenPoint ? *screenPoint : CursorPosition();
    const Rect frame = WindowBounds(window);
    return HitTestControls(LastOf(host->topLevel), {point.x - frame.x, point.y - frame.y});
}

Rect WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return Truncated(RectToRectF(area));
}

}  // namespace limitup
