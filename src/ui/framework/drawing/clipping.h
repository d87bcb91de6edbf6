#pragma once

#include <vector>

#include "ui/framework/drawing/geometry.h"

namespace limitup {

void SetClipRect(GpGraphics* graphics, const RectF& rect,
                 Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
void SetClipRegion(GpGraphics* graphics, GpRegion* region,
                   Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
void ClipToPath(GpGraphics* graphics, GpPath* path,
                Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
void ResetClip(GpGraphics* graphics);
RectF VisibleClipBounds(GpGraphics* graphics);

/// The GDI region stays the caller's.
OwnedRegion RegionFromHrgn(HRGN region);
inline void DeleteRegion(OwnedRegion& region) {
    region.Reset();
}

/// A clip for the loops of pixels.h: a shape as a few rectangles that do not overlap.
class ClipArea {
public:
    explicit ClipArea(const Rect& rect);
    explicit ClipArea(HRGN region);

    [[nodiscard]] ClipArea Within(const Rect& rect) const;
    Rect Bounds() const;

    /// Makes this shape the clip of the graphics.
    void ApplyTo(GpGraphics* graphics) const;

    auto begin() const { return parts_.begin(); }
    auto end() const { return parts_.end(); }

private:
    std::vector<Rect> parts_;
};

}  // namespace limitup
