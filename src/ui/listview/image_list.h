#pragma once

#include "runtime/automation_object.h"
#include "runtime/byte_set.h"
#include "runtime/win32.h"
#include "ui/framework/drawing/geometry.h"

namespace limitup {

/// Names one of the system's image lists, whose images count from 0.
///
/// It does not own the list: copies name the same one, and list views keep the bare handle, so the
/// list lives until `Destroy` is called or the process ends.
class ImageList {
public:
    static constexpr int kFailed = -1;

    /// Makes an empty list of images of that size, and forgets the one held before.
    bool Create(int width, int height, UINT flags = ILC_COLOR32);
    bool Destroy();

    HIMAGELIST Handle() const { return handle_; }
    int IconWidth() const;
    int IconHeight() const;

    // These three copy what they are given, and answer the new image's index or `kFailed`. A wide
    // bitmap is cut into as many images as it holds.
    int Add(HBITMAP bitmap);
    int AddIcon(HICON icon);
    /// Takes the bytes of any file that `PictureDecoder` reads.
    int AddPicture(ByteView bytes);

    bool Replace(HBITMAP bitmap, int index);
    bool ReplaceIcon(HICON icon, int index);
    bool Remove(int index);
    bool RemoveAll() { return Remove(-1); }

private:
    HIMAGELIST handle_ = nullptr;
};

/// 0 x 0 for no list.
Size ImageListIconSize(HIMAGELIST list);

/// Keeps the picture that was last added to any list. The application clears it before COM stops.
AutomationObject& SharedPicture();

}  // namespace limitup
