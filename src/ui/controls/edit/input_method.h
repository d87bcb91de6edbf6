#pragma once

// clang-format off
#include "runtime/win32.h"
#include <imm.h>
// clang-format on

#include "runtime/system_handles.h"
#include "runtime/text_value.h"
#include "ui/framework/drawing/geometry.h"

// What an edit box has to do with the system's input methods.

namespace limitup {

/// Takes the window's input context away, so that no composition can start, and answers it.
HIMC DetachInputContext(HWND window);
void AttachInputContext(HWND window, HIMC context);

/// Keeps a window's input context detached, and gives it back at the latest when it goes itself. A
/// copy holds nothing.
class DetachedInputContext {
public:
    DetachedInputContext() = default;
    DetachedInputContext(const DetachedInputContext&) {}
    DetachedInputContext& operator=(const DetachedInputContext&) = delete;
    ~DetachedInputContext() { GiveBack(); }

    void Take(HWND window);
    void GiveBack();

private:
    HWND window_ = nullptr;
    HIMC context_ = nullptr;
};

/// What the input method has just finished composing. Empty when that is all ASCII, which arrives
/// as WM_CHAR anyway.
TextValue CompositionResultText(HWND window);
bool HasHighByte(const TextValue& text);

/// The thread's one system caret, never seen: it tells input methods and screen readers where the
/// text is typed. It belongs to the object that used it last.
class SystemCaret {
public:
    SystemCaret() = default;
    SystemCaret(const SystemCaret&) {}
    SystemCaret& operator=(const SystemCaret&) = delete;
    ~SystemCaret() { Destroy(); }

    void Create(HWND window, int height);
    /// In the window's client coordinates.
    void MoveTo(Point place);
    void Destroy();

private:
    static inline const SystemCaret* holder_ = nullptr;

    HWND window_ = nullptr;
    int height_ = 0;
    OwnedGdiBitmap shape_;
};

}  // namespace limitup
