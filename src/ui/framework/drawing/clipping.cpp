/*
 * Sets and reads the clip of a GDI+ graphics, and keeps a clip shape as a list of rectangles for
 * loops that work without GDI+. A ClipArea starts from one rectangle or from a GDI region, can be
 * cut down by Within, and replaces the clip of a graphics in ApplyTo.
 */
#include "ui/framework/drawing/clipping.h"

#include <span>

#include "runtime/byte_set.h"

namespace limitup {

void SetClipRect(GpGraphics* graphics, const RectF& rect, Gdiplus::CombineMode mode) {
    GdipSetClipRect(graphics, rect.x, rect.y, rect.width, rect.height, mode);
}

void SetClipRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode mode) {
    GdipSetClipRegion(graphics, region, mode);
}

void ClipToPath(GpGraphics* graphics, GpPath* path, Gdiplus::CombineMode mode) {
    GdipSetClipPath(graphics, path, mode);
}

void ResetClip(GpGraphics* graphics) {
    GdipResetClip(graphics);
}

RectF VisibleClipBounds(GpGraphics* graphics) {
    Gdiplus::RectF bounds;
    GdipGetVisibleClipBounds(graphics, &bounds);
    return FromGdiplus(bounds);
}

OwnedRegion RegionFromHrgn(HRGN region) {
    OwnedRegion converted;
    GdipCreateRegionHrgn(region, converted.Out());
    return converted;
}

ClipArea::ClipArea(const Rect& rect) {
    if (!rect.IsEmpty()) parts_.push_back(rect);
}

ClipArea::ClipArea(HRGN region) {
    // The first call only asks for the size in bytes. Where it or the second call fails, the area
    // stays empty.
    ByteSet buffer(GetRegionData(region, 0, nullptr));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (buffer.empty() || !GetRegionData(region, static_cast<DWORD>(buffer.size()), data)) return;
    for (const RECT& part : std::span(reinterpret_cast<RECT*>(data->Buffer), data->rdh.nCount)) {
        parts_.push_back(Truncated(RectToRectF(part)));
    }
}

ClipArea ClipArea::Within(const Rect& rect) const {
    ClipArea inside = *this;
    for (Rect& part : inside.parts_) part = Intersection(part, rect);
    // Parts wholly outside come out empty and are dropped, so an area that misses the rectangle
    // has no parts at all.
    std::erase_if(inside.parts_, [](const Rect& part) { return part.IsEmpty(); });
    return inside;
}

Rect ClipArea::Bounds() const {
    Rect bounds;
    for (const Rect& part : parts_) bounds = Union(bounds, part);
    return bounds;
}

void ClipArea::ApplyTo(GpGraphics* graphics) const {
    // The clip first shrinks to nothing, because a union with the old clip would keep the old area
    // too. An area without parts therefore hides all drawing.
    SetClipRect(graphics, {});
    for (const Rect& part : parts_)
        SetClipRect(graphics, MakeRectF(part), Gdiplus::CombineModeUnion);
}

}  // namespace limitup
