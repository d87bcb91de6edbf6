#include "ui/listview/image_list.h"

#include <utility>

#include "ui/framework/drawing/colour.h"

namespace limitup {

bool ImageList::Create(int width, int height, UINT flags) {
    handle_ = ImageList_Create(width, height, flags, 0, 0);
    ImageList_SetBkColor(handle_, kWhite);
    return handle_ != nullptr;
}

bool ImageList::Destroy() {
    return handle_ && ImageList_Destroy(std::exchange(handle_, nullptr));
}

int ImageList::IconWidth() const {
    return ImageListIconSize(handle_).width;
}

int ImageList::IconHeight() const {
    return ImageListIconSize(handle_).height;
}

int ImageList::Add(HBITMAP bitmap) {
    return ImageList_Add(handle_, bitmap, nullptr);
}

int ImageList::AddIcon(HICON icon) {
    return ImageList_ReplaceIcon(handle_, -1, icon);
}

int ImageList::AddPicture(ByteView bytes) {
    SharedPicture().CreatePicture(bytes);
    // Automation passes a GDI handle as a 32-bit number, in 64-bit programs too.
    const int bitmap = ToInt(SharedPicture().ReadNumberProperty(L"Handle"));
    return Add(static_cast<HBITMAP>(LongToHandle(bitmap)));
}

bool ImageList::Replace(HBITMAP bitmap, int index) {
    return ImageList_Replace(handle_, index, bitmap, nullptr);
}

bool ImageList::ReplaceIcon(HICON icon, int index) {
    return ImageList_ReplaceIcon(handle_, index, icon) != kFailed;
}

bool ImageList::Remove(int index) {
    return ImageList_Remove(handle_, index);
}

Size ImageListIconSize(HIMAGELIST list) {
    Size size;
    return ImageList_GetIconSize(list, &size.width, &size.height) ? size : Size{};
}

AutomationObject& SharedPicture() {
    // Never destroyed: COM is gone by the time that statics are.
    static auto& picture = *new AutomationObject;
    return picture;
}

}  // namespace limitup
