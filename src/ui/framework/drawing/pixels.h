#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/framework/drawing/colour.h"
#include "ui/framework/drawing/geometry.h"

// Clears, copies and unscaled blends as plain loops over memory. They cost what their area
// covers, which GDI+ does not promise. Each is cut to the pixels that exist, so no area is unsafe.

namespace limitup {

enum class AlphaFormat {
    Straight,       ///< Control surfaces and images.
    Premultiplied,  ///< What Windows presents.
};

/// Somebody else's 32-bit pixels, in rows from the top down with no padding.
template <class Pixel>
struct BasicPixelView {
    Pixel* data = nullptr;
    Size size;
    AlphaFormat format = AlphaFormat::Straight;

    Pixel* Address(int x, int y) const { return data + std::ptrdiff_t{y} * size.width + x; }

    /// The pixel as it is stored; 0 outside the view.
    std::uint32_t At(int x, int y) const {
        return x >= 0 && y >= 0 && x < size.width && y < size.height ? *Address(x, y) : 0;
    }

    operator BasicPixelView<const Pixel>() const { return {data, size, format}; }
};

using PixelView = BasicPixelView<std::uint32_t>;
using ConstPixelView = BasicPixelView<const std::uint32_t>;

/// Replaces the pixels of `area` by the colour.
void FillPixels(PixelView target, const Rect& area, ArgbColour colour);

/// Lays the colour over the pixels of `area`.
void BlendColour(PixelView target, const Rect& area, ArgbColour colour);

/// Lays the colour over each pixel of the areas as strongly as the stencil's alpha says at the same
/// place. The stencil lies at the target's origin.
void BlendColourThrough(PixelView target, std::span<const Rect> areas, ConstPixelView stencil,
                        ArgbColour colour);
inline void BlendColourThrough(PixelView target, ConstPixelView stencil, ArgbColour colour) {
    const Rect whole = RectOf(target.size);
    BlendColourThrough(target, {&whole, 1}, stencil, colour);
}

/// Where the pixels are not wholly clear: runs one pixel high, from left to right and top to
/// bottom. A clear gap of up to `gap` pixels does not end a run.
std::vector<Rect> FindInk(ConstPixelView pixels, int gap = 0);

/// Makes the pixels of `area` opaque, and then lets them show at `opacity` only.
void SetPixelOpacity(PixelView target, const Rect& area, int opacity);

// In the three routines below, `area` is in the target's coordinates, and so is `origin`: the
// place where the source's top-left pixel lies.

/// Replaces the area by the source, of the same format. The two may be one view: that scrolls.
void CopyPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin = {});

/// Lays a source of straight alpha over the area, at an opacity from 0 to 255.
void BlendPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin = {},
                 int opacity = kOpaque);

/// The same with `below` in place of the target's pixels, in a single pass: a copy and a blend.
/// `below` lies as the target does, and has its format.
void BlendPixelsOver(PixelView target, const Rect& area, ConstPixelView below,
                     ConstPixelView source, Point origin = {}, int opacity = kOpaque);

/// Moves all four channels towards the source, of the same format, by `weight` / 255.
void MixPixels(PixelView target, const Rect& area, ConstPixelView source, Point origin, int weight);

}  // namespace limitup
