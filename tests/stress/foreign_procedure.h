#pragma once

#include <functional>
#include <utility>

#include "runtime/win32.h"

namespace limitup {

/// Code that is not the library's and subclasses a window, as such code commonly does: it puts a
/// procedure in front of the window's chain, runs a routine for each message, passes the message on
/// to the procedure that it found, and puts that one back when it goes, whatever stands in front
/// then. `Place` tells apart those that live at once; one of each at a time.
template <int Place>
class ForeignProcedure {
public:
    /// The routine runs before each message is passed on, and may end the window.
    explicit ForeignProcedure(HWND window, std::function<void(UINT, LPARAM)> routine = {})
        : window_(window), routine_(std::move(routine)) {
        instance_ = this;
        found_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ForeignProcedure(const ForeignProcedure&) = delete;
    ForeignProcedure& operator=(const ForeignProcedure&) = delete;
    ~ForeignProcedure() {
        Remove();
        instance_ = nullptr;
    }

    /// Puts back what it found. It still passes on what reaches it, as one cut out of the chain
    /// does when another puts it back.
    void Remove() {
        if (std::exchange(inFront_, false) && IsWindow(window_)) {
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found_));
        }
    }

    /// Goes at the window's last message, before it passes that on.
    bool removeAtTheEnd = false;
    int messages = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        ForeignProcedure* self = instance_;
        if (!self) return DefWindowProcW(window, message, wParam, lParam);
        ++self->messages;
        if (self->routine_) self->routine_(message, lParam);
        if (message == WM_NCDESTROY && self->removeAtTheEnd) self->Remove();
        // Read after the routine, as such code reads its member after whatever it called.
        return CallWindowProcW(self->found_, window, message, wParam, lParam);
    }

    static inline ForeignProcedure* instance_ = nullptr;
    HWND window_;
    std::function<void(UINT, LPARAM)> routine_;
    WNDPROC found_ = nullptr;
    bool inFront_ = true;
};

}  // namespace limitup
