#include "ui/host/tool_tip.h"

namespace limitup {
namespace {

constexpr LPARAM kWidestTip = 1024;

}  // namespace

void ToolTipWindow::Create(HWND watched) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    window_.Reset(CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    SetWindowPos(Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SendMessageW(Window(), TTM_SETMAXTIPWIDTH, 0, kWidestTip);
    // The size without the last member, which both versions of the common controls accept.
    tool_ = {.cbSize = static_cast<UINT>(TTTOOLINFOW_V2_SIZE), .hwnd = watched};
}

void ToolTipWindow::Destroy() {
    Show({}, {});
    window_.Reset();
}

void ToolTipWindow::Show(const RectF& area, const TextValue& text) {
    if (!text_.empty()) Tell(TTM_DELTOOLW);
    text_ = TextToUtf16(text);
    if (text_.empty()) return;
    tool_.rect = RectFToRect(area);
    tool_.lpszText = text_.data();
    Tell(TTM_ADDTOOLW);
}

void ToolTipWindow::Relay(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (text_.empty()) return;
    MSG relayed{.hwnd = tool_.hwnd, .message = message, .wParam = wParam, .lParam = lParam};
    SendMessageW(Window(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void ToolTipWindow::Tell(UINT message) {
    if (window_) SendMessageW(Window(), message, 0, reinterpret_cast<LPARAM>(&tool_));
}

}  // namespace limitup
