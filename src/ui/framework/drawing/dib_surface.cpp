/*
 * Creates and frees the bitmap, device context and pixel view behind a DibSurface. The old parts
 * go first, so a failure leaves the surface empty; a back buffer adds a canvas over the same
 * pixels.
 */
#include "ui/framework/drawing/dib_surface.h"

#include <utility>

namespace limitup {

PixelView DibSurface::Pixels() const {
    if (!parts_) return {};
    // GDI may batch its drawing, so the pixels are not up to date until it is flushed.
    GdiFlush();
    return parts_->pixels;
}

void CreateDibSurface(DibSurface& surface, Size size) {
    FreeDibSurface(surface);
    if (RectOf(size).IsEmpty()) return;

    // The negative height puts the top row first in memory.
    const BITMAPINFO topDown{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                           .biWidth = size.width,
                                           .biHeight = -size.height,
                                           .biPlanes = 1,
                                           .biBitCount = 32,
                                           .biCompression = BI_RGB}};
    void* bits = nullptr;
    OwnedGdiBitmap bitmap(CreateDIBSection(nullptr, &topDown, DIB_RGB_COLORS, &bits, nullptr, 0));
    OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc) return;

    // The selection is declared after the bitmap and the context, so it is destroyed before them.
    surface.parts_ = std::make_unique<DibSurface::Parts>(std::move(bitmap), std::move(dc));
    surface.parts_->pixels = {static_cast<std::uint32_t*>(bits), size, AlphaFormat::Premultiplied};
}

void FreeDibSurface(DibSurface& surface) {
    surface.parts_.reset();
}

void CreateBackBuffer(DibSurface& surface, Size size) {
    CreateDibSurface(surface, size);
    if (surface) surface.parts_->canvas = Canvas(surface.Pixels());
}

}  // namespace limitup
