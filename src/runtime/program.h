#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/text_value.h"
#include "runtime/win32.h"

namespace limitup {

/// Runs a program from start to end and answers what `entry` answered.
///
/// Before `entry`, OLE is initialised, the program's folder becomes the current one and the hidden
/// owner window is made. After it the exit routines run, while all that is still in place.
int RunProgram(const std::function<int()>& entry);

/// With its last backslash, since "C:" alone does not mean that drive's root.
std::wstring ProgramFolder();

/// Has a routine run once when the entry returns, the last registered first. Registering it again
/// changes nothing. None runs after a fatal error.
void RegisterExitRoutine(void (*routine)());

/// A window without caption or border.
struct WindowTemplate {
    int width = 0;
    int height = 0;
    /// Of the top-left corner, in screen pixels. Without one it is centred on the primary screen.
    std::optional<POINT> position = {};
    TextValue title = {};
    bool taskbarButton = true;
    bool minimiseBox = true;
    bool maximiseBox = false;
    /// Runs once the window exists, while it is still hidden. `MainWindowHandle` names it.
    std::function<void()> onCreated = {};
    /// Asked on every request to close. False keeps the window.
    std::function<bool()> canClose = {};
};

/// Creates the program's one window and runs its created event; the window is then shown, unless
/// the event has done so. A window that cannot be created, or a second one, is a fatal error.
void LoadMainWindow(const WindowTemplate& windowTemplate);

/// Null before the main window is loaded and after it is destroyed.
HWND MainWindowHandle();

/// Dispatches messages until the main window is gone or the thread is told to quit.
void MessagePump();

}  // namespace limitup
