#pragma once

#include <cstdint>
#include <memory>

#include "ui/framework/drawing/gdiplus_objects.h"
#include "ui/framework/drawing/pixels.h"

namespace limitup {

/// A GDI+ bitmap over pixels that somebody else owns, and a graphics on it that anti-aliases
/// shapes and grid-fitted text. Both are null for an empty view.
struct Canvas {
    Canvas() = default;
    explicit Canvas(PixelView pixels);
    Canvas(Canvas&&) = default;
    Canvas& operator=(Canvas&& other) noexcept;

    OwnedBitmap image;
    OwnedGraphics graphics;
};

/// A 32-bit ARGB picture that owns its pixels. GDI+ draws on it through `Graphics`, and draws it
/// elsewhere through `Image`; the loops of pixels.h work on the same memory through `Pixels`.
///
/// An empty surface is safe to use: GDI+ refuses its null objects, and the loops find no pixels.
class Surface {
public:
    Surface() = default;
    /// Fully transparent. Empty when a side is 0 or less, or there is no memory for that size.
    explicit Surface(Size size);
    Surface(const Surface& other);
    Surface(Surface&& other) noexcept { Swap(other); }
    Surface& operator=(Surface other) noexcept {
        Swap(other);
        return *this;
    }
    ~Surface() = default;

    explicit operator bool() const { return pixels_ != nullptr; }
    int Width() const { return size_.width; }
    int Height() const { return size_.height; }
    Rect Bounds() const { return RectOf(size_); }

    GpBitmap* Image() const { return canvas_.image.Get(); }
    GpGraphics* Graphics() const { return canvas_.graphics.Get(); }
    PixelView Pixels() { return {pixels_.get(), size_}; }
    ConstPixelView Pixels() const { return {pixels_.get(), size_}; }

    /// Makes pixels transparent, whatever the clip of the graphics is.
    void Clear() { Clear(Bounds()); }
    void Clear(const Rect& area) { FillPixels(Pixels(), area, kNoColour); }

private:
    void Swap(Surface& other) noexcept;

    Size size_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    Canvas canvas_;
};

}  // namespace limitup
