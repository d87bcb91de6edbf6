#pragma once

#include <optional>
#include <span>

#include "ui/framework/drawing/colour.h"
#include "ui/framework/drawing/geometry.h"

// Strokes and fills, in the coordinates of the graphics they are given. Whatever takes a
// rectangle covers one pixel less than its width and height, so that a fill and a frame of the
// same rectangle meet. The size of a rounded corner is always a diameter.

namespace limitup {

/// Any value not named here is the colour of a plain frame: see `BorderOfColour`.
enum class BorderStyle : std::uint32_t {
    None = 0,
    Sunken = 1,
    Raised = 2,
    Flat = 3,
    Dashed = 4,  ///< Marks the control that was focused by the keyboard.
};

constexpr BorderStyle BorderOfColour(ArgbColour colour) {
    return static_cast<BorderStyle>(colour);
}

OwnedBrush MakeSolidBrush(ArgbColour colour);
OwnedPen MakePen(ArgbColour colour, float width = 1, Gdiplus::Unit unit = Gdiplus::UnitWorld);
OwnedPath RoundRectPath(const RectF& rect, int diameter,
                        Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);

void FillRectF(GpGraphics* graphics, const RectF& rect, ArgbColour colour);
void FillRoundRect(GpGraphics* graphics, const RectF& rect, float diameter, ArgbColour colour);
void FillGradient(GpGraphics* graphics, const RectF& rect, ArgbColour from, ArgbColour to,
                  Gdiplus::LinearGradientMode mode = Gdiplus::LinearGradientModeVertical);
void FillPolygon(GpGraphics* graphics, std::span<const PointF> points, ArgbColour colour);

/// `colour` replaces the usual colour of a flat or a dashed frame; other styles ignore it.
void DrawFrame(GpGraphics* graphics, const RectF& rect, BorderStyle style,
               std::optional<ArgbColour> colour = {}, float width = 1);
void DrawRoundFrame(GpGraphics* graphics, const RectF& rect, int diameter, ArgbColour colour,
                    Gdiplus::DashStyle dashes = Gdiplus::DashStyleSolid, float width = 1);
void DrawPolygon(GpGraphics* graphics, std::span<const PointF> points, ArgbColour colour,
                 float width = 1);
void StrokeLine(GpGraphics* graphics, ArgbColour colour, PointF from, PointF to, float width = 1);

}  // namespace limitup
