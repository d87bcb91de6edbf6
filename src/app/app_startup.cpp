/*
 * Runs the program from building its long-lived objects to the end of the message loop. `Entry`
 * builds them first, because loading the UI module already takes the address of the menu among
 * them, and leaves their destruction to the registered exit routine.
 */
#include "app/app_startup.h"

#include <memory>

#include "app/main_window.h"
#include "runtime/program.h"
#include "ui/controls/menu/popup_menu.h"

namespace limitup {
namespace {

// Members are destroyed in reverse order, so the main window goes before the menu.
struct Globals {
    PopupMenu defaultEditMenu;
    MainWindow mainWindow;
};

// Held by pointer so that `DestroyAll` decides when the objects end, instead of static
// destruction.
std::unique_ptr<Globals> globals;

}  // namespace

int AppStartup::Entry() {
    ConstructAll();
    RegisterExitRoutine(DestroyAll);
    UiModule::Load(&globals->defaultEditMenu);
    EmptyModuleInit();

    MainWindow& window = globals->mainWindow;
    LoadMainWindow({.width = MainWindow::kSize.width,
                    .height = MainWindow::kSize.height,
                    .onCreated = [&] { window.OnCreated(MainWindowHandle()); },
                    .canClose = [&] { return window.CanClose(); }});
    MessagePump();
    return 0;
}

void AppStartup::ConstructAll() {
    ConstructGlobals();
    SharedPicture().Clear();
}

void AppStartup::ConstructGlobals() {
    globals = std::make_unique<Globals>();
}

void AppStartup::DestroyAll() {
    DestroyGlobals();
    SharedPicture().Clear();
}

void AppStartup::DestroyGlobals() {
    globals.reset();
}

}  // namespace limitup
