#pragma once

#include "runtime/numbers.h"
#include "runtime/win32.h"

// An open menu and its open sub-menus form a chain of windows, each owned by the one before it.

namespace limitup {

/// The window of the top-level menu.
HWND RootMenuWindow(HWND menuWindow);
/// The window that the chain was opened for; null when there is none.
HWND MenuOwner(HWND menuWindow);
/// Black when the owner has no host.
Rgb MenuOwnerThemeColour(HWND menuWindow);

}  // namespace limitup
