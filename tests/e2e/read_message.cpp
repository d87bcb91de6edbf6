// Prints the caption and the text of the message box that blocks a window, a line each in UTF-8.
// Without such a box it prints nothing.

#include <cstdio>
#include <iterator>

#include "runtime/win32.h"

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kMessageTextId = 0xFFFF;

void PrintText(HWND window) {
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    char utf8[3 * std::size(text)] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::puts(utf8);
}

}  // namespace

int main() {
    const HWND box = FindWindowW(kDialogClass, nullptr);
    const HWND owner = GetWindow(box, GW_OWNER);
    if (!IsWindowVisible(box) || !IsWindowVisible(owner) || IsWindowEnabled(owner)) return 0;
    PrintText(box);
    PrintText(GetDlgItem(box, kMessageTextId));
}
