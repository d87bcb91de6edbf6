#include "runtime/system.h"

#include <algorithm>

#include "runtime/win32.h"

namespace limitup {

std::uint32_t TickCount() {
    return GetTickCount();
}

void SleepMs(int milliseconds) {
    Sleep(static_cast<DWORD>(std::max(milliseconds, 0)));
}

void ProcessPendingMessages() {
    // Looking first and then taking with GetMessage could block: a sent message, delivered in
    // between, may withdraw the one that was seen.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace limitup
