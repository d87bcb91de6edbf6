#include "ui/framework/drawing/gdiplus_objects.h"

namespace limitup {

void StartGdiplus() {
    static ULONG_PTR token = 0;
    if (token != 0) return;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

}  // namespace limitup
