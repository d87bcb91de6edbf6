#pragma once

#include <memory>

#include "runtime/system_handles.h"
#include "ui/framework/drawing/surface.h"

namespace limitup {

/// Pixels that Windows can present: a 32-bit DIB section of premultiplied alpha, selected into a
/// memory device context. GDI, GDI+ and the loops of pixels.h all work on the same memory.
///
/// It is empty, and safe to use, until `CreateDibSurface` gives it a size. A copy is empty too:
/// what it held belongs to a window.
class DibSurface {
public:
    DibSurface() = default;
    DibSurface(const DibSurface&) {}
    DibSurface& operator=(const DibSurface&) = delete;
    ~DibSurface() = default;

    explicit operator bool() const { return parts_ != nullptr; }
    Rect Bounds() const { return parts_ ? RectOf(parts_->pixels.size) : Rect{}; }

    HDC Dc() const { return parts_ ? parts_->dc.Get() : nullptr; }
    HBITMAP Bitmap() const { return parts_ ? parts_->bitmap.Get() : nullptr; }
    /// The bitmap that the device context held before ours.
    HGDIOBJ DisplacedBitmap() const { return parts_ ? parts_->selection.Previous() : nullptr; }
    /// Null unless the surface was made by `CreateBackBuffer`.
    GpGraphics* Graphics() const { return parts_ ? parts_->canvas.graphics.Get() : nullptr; }
    /// Waits for GDI's pending drawing first.
    PixelView Pixels() const;

    friend void CreateDibSurface(DibSurface& surface, Size size);
    friend void CreateBackBuffer(DibSurface& surface, Size size);
    friend void FreeDibSurface(DibSurface& surface);

private:
    struct Parts {
        OwnedGdiBitmap bitmap;
        OwnedMemoryDc dc;
        GdiSelection selection{dc.Get(), bitmap.Get()};
        PixelView pixels;
        Canvas canvas;
    };

    std::unique_ptr<Parts> parts_;
};

/// Replaces what the surface held by transparent pixels of that size; by none when that fails.
void CreateDibSurface(DibSurface& surface, Size size);
void FreeDibSurface(DibSurface& surface);

/// A back buffer is a DIB surface with a GDI+ graphics on it.
void CreateBackBuffer(DibSurface& surface, Size size);
inline void FreeBackBuffer(DibSurface& surface) {
    FreeDibSurface(surface);
}

}  // namespace limitup
