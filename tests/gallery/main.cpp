#include "gallery/gallery.h"
#include "runtime/program.h"

namespace limitup {
namespace {

int ShowGallery() {
    PopupMenu editMenu;
    UiModule::Load(&editMenu);
    Gallery gallery;
    LoadMainWindow({.width = Gallery::kSize.width,
                    .height = Gallery::kSize.height,
                    .title = "控件一览"_t,
                    .maximiseBox = true,
                    .onCreated = [&] { gallery.Build(MainWindowHandle()); }});
    MessagePump();
    return 0;
}

}  // namespace
}  // namespace limitup

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return limitup::RunProgram(limitup::ShowGallery);
}
