#include "ui/host/tool_tip.h"

#include <algorithm>
#include <vector>

namespace limitup {
namespace {

constexpr LPARAM kWidestTip = 1024;

/// Tooltip windows that are in a call now, innermost last.
std::vector<HWND>& WindowsInACall() {
    static std::vector<HWND> windows;
    return windows;
}

/// Tooltip windows whose owner let go of them during a call to them. Destroying a window while it
/// handles a message would leave the rest of that handling to freed memory.
std::vector<OwnedWindow>& WindowsLetGo() {
    static std::vector<OwnedWindow> windows;
    return windows;
}

bool IsInACall(HWND window) {
    return std::ranges::count(WindowsInACall(), window) != 0;
}

/// Marks the window as busy for a scope, and destroys it at the end if it was let go meanwhile.
class Call {
public:
    explicit Call(HWND window) : window_(window) { WindowsInACall().push_back(window); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call() {
        std::vector<HWND>& busy = WindowsInACall();
        busy.erase(std::ranges::find(busy, window_));
        if (IsInACall(window_)) return;
        std::vector<OwnedWindow>& letGo = WindowsLetGo();
        const auto found = std::ranges::find(letGo, window_, &OwnedWindow::Get);
        if (found == letGo.end()) return;
        // Out of the list first: its destruction may come back here.
        const OwnedWindow left = std::move(*found);
        letGo.erase(found);
    }

private:
    HWND window_;
};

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
    if (!RemoveTool() || !window_) return;
    if (IsInACall(Window())) {
        WindowsLetGo().push_back(std::move(window_));
    } else {
        window_.Reset();
    }
}

void ToolTipWindow::Show(RectF area, const TextValue& text) {
    if (!RemoveTool()) return;
    std::wstring wide = TextToUtf16(text);
    if (wide.empty()) return;
    tool_.rect = RectFToRect(area);
    text_ = wide;
    TOOLINFOW tool = tool_;
    tool.lpszText = wide.data();
    Tell(TTM_ADDTOOLW, &tool);
}

bool ToolTipWindow::RemoveTool() {
    if (text_.empty()) return true;
    // Cleared first, so that a handler of the notice that the removal sends removes nothing more.
    text_.clear();
    const TOOLINFOW tool = tool_;
    return Tell(TTM_DELTOOLW, &tool);
}

void ToolTipWindow::Relay(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (text_.empty()) return;
    const MSG relayed{.hwnd = tool_.hwnd, .message = message, .wParam = wParam, .lParam = lParam};
    Tell(TTM_RELAYEVENT, &relayed);
}

bool ToolTipWindow::Tell(UINT message, const void* argument) const {
    const HWND window = Window();
    if (!window) return true;
    const std::weak_ptr<const bool> life = life_;
    {
        const Call call(window);
        SendMessageW(window, message, 0, reinterpret_cast<LPARAM>(argument));
    }
    return !life.expired();
}

}  // namespace limitup
