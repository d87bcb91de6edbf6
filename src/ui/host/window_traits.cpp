#include "ui/host/window_traits.h"

#include <dwmapi.h>

#include "ui/framework/ui_module.h"

namespace limitup {
namespace {

DWORD StyleOf(HWND window, StyleWord word) {
    return static_cast<DWORD>(GetWindowLongW(window, static_cast<int>(word)));
}

void SetStyle(HWND window, StyleWord word, DWORD style) {
    SetWindowLongW(window, static_cast<int>(word), static_cast<LONG>(style));
}

}  // namespace

bool HasStyleBits(HWND window, DWORD bits, StyleWord word) {
    return (StyleOf(window, word) & bits) != 0;
}

void AddStyleBits(HWND window, DWORD bits, StyleWord word) {
    if (!HasStyleBits(window, bits, word)) SetStyle(window, word, StyleOf(window, word) | bits);
}

void RemoveStyleBits(HWND window, DWORD bits, StyleWord word) {
    if (HasStyleBits(window, bits, word)) SetStyle(window, word, StyleOf(window, word) & ~bits);
}

HICON WindowIcon(HWND window, IconSize size) {
    const LRESULT own = SendMessageW(window, WM_GETICON, static_cast<WPARAM>(size), 0);
    if (own != 0) return reinterpret_cast<HICON>(own);
    return reinterpret_cast<HICON>(
        GetClassLongPtrW(window, size == IconSize::Big ? GCLP_HICON : GCLP_HICONSM));
}

TextValue WindowTextAnsi(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return Utf16ToText(text);
}

std::wstring WideTextBytes(const wchar_t* text) {
    return text ? text : L"";
}

Rect WindowBounds(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return Truncated(RectToRectF(bounds));
}

Size WindowSize(HWND window) {
    const Rect bounds = WindowBounds(window);
    return {bounds.width, bounds.height};
}

Point CursorPosition() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return {cursor.x, cursor.y};
}

bool TrackMouseLeave(HWND window, DWORD flags) {
    TRACKMOUSEEVENT request{.cbSize = sizeof request, .dwFlags = flags, .hwndTrack = window};
    return TrackMouseEvent(&request);
}

void TakeWindowFocus(HWND window) {
    const HWND holder = GetFocus();
    if (holder == window) return;
    if (holder) SendMessageW(holder, WM_KILLFOCUS, 0, 0);
    SetFocus(window);
}

void PostMaximiseToggle(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
}

bool SystemCanBlur() {
    return UiModule::OsMajorVersion() == 6;
}

bool EnableBlurBehind(HWND window, const RECT& area, int corner, FrameStyle style,
                      WindowAlpha alpha) {
    if (!SystemCanBlur() || style == FrameStyle::None || alpha == kOpaqueWindow) return false;
    BOOL composing = FALSE;
    if (FAILED(DwmIsCompositionEnabled(&composing)) || !composing) return false;

    const OwnedGdiRegion region(
        CreateRoundRectRgn(area.left, area.top, area.right, area.bottom, corner, corner));
    const DWM_BLURBEHIND blur{
        .dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION, .fEnable = TRUE, .hRgnBlur = region.Get()};
    DwmEnableBlurBehindWindow(window, &blur);
    return true;
}

}  // namespace limitup
