#include <algorithm>
#include <utility>

#include "ui/host/host_window.h"

namespace limitup {
namespace {

bool TakesInput(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state && state->TakesInput();
}

bool TakesFocus(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return state && state->TakesInput() && state->focusable &&
           state->type != ControlType::CaptionButton;
}

ControlHandle TopLevelAncestor(ControlHandle control) {
    while (ParentOf(control) != ControlHandle::None) control = ParentOf(control);
    return control;
}

/// Access keys are compared by their low byte, without the case of ASCII letters.
constexpr unsigned FoldKey(WPARAM key) {
    const auto byte = static_cast<unsigned>(key & 0xFF);
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

}  // namespace

void HostWindow::OnKeyDown(WPARAM key, LPARAM flags) {
    const HostHandle self = handle;
    const bool taken =
        IsLive(focused) && DispatchControlMessage(focused, WM_KEYDOWN, key, flags) != kUnhandled;
    if (taken || !IsLive(self)) return;

    if (key == VK_TAB) {
        FocusNext();
    } else if ((key == VK_RETURN || key == VK_SPACE) && TakesInput(focused)) {
        ClickByKey(focused, 0, 0);
    }
}

bool HostWindow::OnSysChar(WPARAM character, LPARAM flags) {
    if (!Deliver(focused, WM_SYSCHAR, character, flags)) return false;
    const auto entry = std::ranges::find_if(accessKeys_, [=](const AccessKeyEntry& candidate) {
        return FoldKey(candidate.key) == FoldKey(character) && TakesInput(candidate.control);
    });
    if (entry == accessKeys_.end()) return false;
    ClickByKey(entry->control, character, flags);
    return true;
}

void HostWindow::ClickByKey(ControlHandle control, WPARAM wParam, LPARAM lParam) {
    if (Deliver(control, ControlMessage::Click)) CallHook(hooks_.click, control, wParam, lParam);
}

void HostWindow::FocusNext() {
    const ControlHandle start = IsLive(focused) ? TopLevelAncestor(focused) : FirstOf(topLevel);
    ControlList order = topLevel;
    if (const auto place = std::ranges::find(order, start); place != order.end()) {
        std::ranges::rotate(order, place + 1);
    }
    if (const auto next = std::ranges::find_if(order, TakesFocus); next != order.end()) {
        FocusControl(*next, /*byKeyboard=*/true);
    }
}

void HostWindow::FocusControl(ControlHandle control, bool byKeyboard) {
    const HostHandle self = handle;
    if (!TakesFocus(control) || StateOf(control)->host != self || control == focused) return;
    const ControlHandle previous = std::exchange(focused, control);
    keyboardFocused = ControlHandle::None;

    SendEventTo(previous, ControlMessage::FocusOut, 0, ToParam(control));
    // That handler may have sent the focus somewhere else.
    if (!IsLive(self) || focused != control) return;
    if (byKeyboard) keyboardFocused = control;
    SendEventTo(control, ControlMessage::FocusIn, 0, ToParam(previous));
}

void HostWindow::SetMnemonic(ControlHandle control, int key) {
    const auto entry = std::ranges::find(accessKeys_, control, &AccessKeyEntry::control);
    if (entry != accessKeys_.end()) {
        entry->key = key;
    } else {
        accessKeys_.push_back({control, key});
    }
    std::erase_if(accessKeys_, [](const AccessKeyEntry& kept) {
        return kept.key == 0 || !IsLive(kept.control);
    });
}

}  // namespace limitup
