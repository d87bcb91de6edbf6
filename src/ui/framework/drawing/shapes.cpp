#include "ui/framework/drawing/shapes.h"

#include <vector>

namespace limitup {
namespace {

constexpr ArgbColour kSunkenShade = MakeArgb(kBlack, 160);
constexpr ArgbColour kRaisedShade = MakeArgb(kBlack, 168);
constexpr ArgbColour kLitEdge = MakeArgb(kWhite, 245);
constexpr ArgbColour kFlatFrame = MakeArgb(RgbColour(100, 100, 100));
constexpr ArgbColour kDashedFrame = MakeArgb(kBlack, 120);

/// The rectangle through the centres of the outermost pixels of `rect`.
constexpr RectF Outline(const RectF& rect) {
    return AdjustRectF(rect, 0, 0, -1, -1);
}

std::vector<Gdiplus::PointF> ToGdiplus(std::span<const PointF> points) {
    std::vector<Gdiplus::PointF> converted;
    converted.reserve(points.size());
    for (const PointF& point : points) converted.emplace_back(point.x, point.y);
    return converted;
}

OwnedPen MakeDashedPen(ArgbColour colour, float width, Gdiplus::DashStyle dashes) {
    OwnedPen pen = MakePen(colour, width);
    GdipSetPenDashStyle(pen.Get(), dashes);
    return pen;
}

void FillWithBrush(GpGraphics* graphics, const RectF& rect, const OwnedBrush& brush) {
    const RectF box = Outline(rect);
    GdipFillRectangle(graphics, brush.Get(), box.x, box.y, box.width, box.height);
}

void StrokeBox(GpGraphics* graphics, const RectF& box, const OwnedPen& pen) {
    GdipDrawRectangle(graphics, pen.Get(), box.x, box.y, box.width, box.height);
}

void StrokeSunkenBox(GpGraphics* graphics, const RectF& box, float width) {
    const float right = box.Right();
    const float bottom = box.Bottom();
    StrokeLine(graphics, kSunkenShade, {box.x, box.y}, {right, box.y}, width);
    StrokeLine(graphics, kSunkenShade, {box.x, box.y}, {box.x, bottom}, width);
    StrokeLine(graphics, kLitEdge, {box.x, bottom}, {right, bottom}, width / 2);
    StrokeLine(graphics, kLitEdge, {right, box.y}, {right, bottom}, width / 2);
}

void StrokeRaisedBox(GpGraphics* graphics, const RectF& box, float width) {
    const float right = box.Right();
    const float bottom = box.Bottom();
    StrokeLine(graphics, kLitEdge, {box.x, box.y}, {right - 1, box.y}, width / 2);
    StrokeLine(graphics, kLitEdge, {box.x, box.y}, {box.x, bottom - 1}, width / 2);
    StrokeLine(graphics, kRaisedShade, {box.x, bottom}, {right, bottom}, width);
    StrokeLine(graphics, kRaisedShade, {right, box.y}, {right, bottom - 1}, width);
}

}  // namespace

OwnedBrush MakeSolidBrush(ArgbColour colour) {
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(colour, &brush);
    return OwnedBrush(brush);
}

OwnedPen MakePen(ArgbColour colour, float width, Gdiplus::Unit unit) {
    OwnedPen pen;
    GdipCreatePen1(colour, width, unit, pen.Out());
    return pen;
}

OwnedPath RoundRectPath(const RectF& rect, int diameter, Gdiplus::FillMode mode) {
    OwnedPath path;
    GdipCreatePath(mode, path.Out());
    const RectF box = Outline(rect);
    if (diameter <= 0) {
        // GDI+ refuses an arc of no size, which would leave no shape at all.
        GdipAddPathRectangle(path.Get(), box.x, box.y, box.width, box.height);
        return path;
    }

    const auto side = static_cast<float>(diameter);
    const auto addCorner = [&](float x, float y, float startAngle) {
        GdipAddPathArc(path.Get(), x, y, side, side, startAngle, 90);
    };
    addCorner(box.x, box.y, 180);
    addCorner(box.Right() - side, box.y, 270);
    addCorner(box.Right() - side, box.Bottom() - side, 0);
    addCorner(box.x, box.Bottom() - side, 90);
    GdipClosePathFigure(path.Get());
    return path;
}

void FillRectF(GpGraphics* graphics, const RectF& rect, ArgbColour colour) {
    FillWithBrush(graphics, rect, MakeSolidBrush(colour));
}

void FillRoundRect(GpGraphics* graphics, const RectF& rect, float diameter, ArgbColour colour) {
    GdipFillPath(graphics, MakeSolidBrush(colour).Get(),
                 RoundRectPath(rect, ToInt(diameter)).Get());
}

void FillGradient(GpGraphics* graphics, const RectF& rect, ArgbColour from, ArgbColour to,
                  Gdiplus::LinearGradientMode mode) {
    const Gdiplus::RectF span = ToGdiplus(rect);
    Gdiplus::GpLineGradient* brush = nullptr;
    GdipCreateLineBrushFromRect(&span, from, to, mode, Gdiplus::WrapModeTileFlipXY, &brush);
    FillWithBrush(graphics, rect, OwnedBrush(brush));
}

void FillPolygon(GpGraphics* graphics, std::span<const PointF> points, ArgbColour colour) {
    GdipFillPolygon(graphics, MakeSolidBrush(colour).Get(), ToGdiplus(points).data(),
                    static_cast<int>(points.size()), Gdiplus::FillModeAlternate);
}

void DrawFrame(GpGraphics* graphics, const RectF& rect, BorderStyle style,
               std::optional<ArgbColour> colour, float width) {
    const RectF box = Outline(rect);
    switch (style) {
        case BorderStyle::None:
            return;
        case BorderStyle::Sunken:
            return StrokeSunkenBox(graphics, box, width);
        case BorderStyle::Raised:
            return StrokeRaisedBox(graphics, box, width);
        case BorderStyle::Flat:
            return StrokeBox(graphics, box, MakePen(colour.value_or(kFlatFrame), width));
        case BorderStyle::Dashed:
            return StrokeBox(
                graphics, box,
                MakeDashedPen(colour.value_or(kDashedFrame), width, Gdiplus::DashStyleDash));
        default:
            return StrokeBox(graphics, box, MakePen(static_cast<ArgbColour>(style), width));
    }
}

void DrawRoundFrame(GpGraphics* graphics, const RectF& rect, int diameter, ArgbColour colour,
                    Gdiplus::DashStyle dashes, float width) {
    GdipDrawPath(graphics, MakeDashedPen(colour, width, dashes).Get(),
                 RoundRectPath(rect, diameter).Get());
}

void DrawPolygon(GpGraphics* graphics, std::span<const PointF> points, ArgbColour colour,
                 float width) {
    GdipDrawPolygon(graphics, MakePen(colour, width).Get(), ToGdiplus(points).data(),
                    static_cast<int>(points.size()));
}

void StrokeLine(GpGraphics* graphics, ArgbColour colour, PointF from, PointF to, float width) {
    GdipDrawLine(graphics, MakePen(colour, width).Get(), from.x, from.y, to.x, to.y);
}

}  // namespace limitup
