#include "ui/framework/drawing/surface.h"

#include <new>
#include <utility>

namespace limitup {

Canvas::Canvas(PixelView pixels) {
    if (!pixels.data) return;
    const Gdiplus::PixelFormat format =
        pixels.format == AlphaFormat::Straight ? PixelFormat32bppARGB : PixelFormat32bppPARGB;
    const int stride = pixels.size.width * static_cast<int>(sizeof *pixels.data);
    GdipCreateBitmapFromScan0(pixels.size.width, pixels.size.height, stride, format,
                              reinterpret_cast<BYTE*>(pixels.data), image.Out());
    GdipGetImageGraphicsContext(image.Get(), graphics.Out());
    GdipSetSmoothingMode(graphics.Get(), Gdiplus::SmoothingModeAntiAlias);
    GdipSetTextRenderingHint(graphics.Get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // The old graphics must go before the image it draws on.
    graphics = std::move(other.graphics);
    image = std::move(other.image);
    return *this;
}

Surface::Surface(Size size) {
    // Keeps every byte count within an int, which is all that GDI+ can address.
    constexpr std::int64_t kMostPixels = 1 << 28;
    const std::int64_t count = std::int64_t{size.width} * size.height;
    if (RectOf(size).IsEmpty() || count > kMostPixels) return;

    pixels_.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(count)]());
    if (!pixels_) return;
    size_ = size;
    canvas_ = Canvas(Pixels());
}

Surface::Surface(const Surface& other) : Surface(other.size_) {
    CopyPixels(Pixels(), Bounds(), other.Pixels());
}

void Surface::Swap(Surface& other) noexcept {
    std::swap(size_, other.size_);
    std::swap(pixels_, other.pixels_);
    std::swap(canvas_, other.canvas_);
}

}  // namespace limitup
