#include "ui/controls/menu/menu_chain.h"

#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"

namespace limitup {

HWND RootMenuWindow(HWND menuWindow) {
    return WindowProperty<HWND>(menuWindow, Kv_DirectUI_Host);
}

HWND MenuOwner(HWND menuWindow) {
    return GetParent(RootMenuWindow(menuWindow));
}

Rgb MenuOwnerThemeColour(HWND menuWindow) {
    const HostState* host = Resolve(HostOf(MenuOwner(menuWindow)));
    return host ? host->themeColour : kBlack;
}

}  // namespace limitup
