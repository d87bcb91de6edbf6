#include "ui/framework/drawing/text_drawing.h"

#include <utility>

#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"

namespace limitup {
namespace {

constexpr ArgbColour kHaloOfDarkText = MakeArgb(kWhite, 85);
constexpr ArgbColour kHaloOfLightText = MakeArgb(kBlack, 75);

/// How far a halo reaches before its text, and how much larger than the text's box it is.
constexpr float kHaloMargin = 4;
constexpr float kHaloGrowth = 7;
constexpr PointF kHaloCopies[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {0, 0}};

int LengthOf(const TextRun& run) {
    return static_cast<int>(run.text.size());
}

/// GDI+ keeps a sixth of the font's size clear on either side of a layout box; the library's fonts
/// are sized in pixels and its graphics are not scaled. A box whose width leaves less than half a
/// pixel between those margins holds no text, and Wine's GDI+, given one for a bitmap, returns
/// without deleting the device context that it made for the call. So no such box is passed on.
bool HasNoRoomInside(const TextRun& run, const Gdiplus::RectF& box) {
    Gdiplus::REAL size = 0;
    GdipGetFontSize(run.font, &size);
    const auto margin = static_cast<float>(size / 6.0);
    const auto inside = static_cast<float>(box.Width - margin * 2.0);
    return box.Width >= 0.5f && inside < 0.5f;
}

void DrawRun(GpGraphics* graphics, const RectF& rect, const TextRun& run, const OwnedBrush& brush) {
    const Gdiplus::RectF box = ToGdiplus(rect);
    if (HasNoRoomInside(run, box)) return;
    GdipDrawString(graphics, run.text.data(), LengthOf(run), run.font, &box, run.format,
                   brush.Get());
}

Surface Shrunk(const Surface& picture, double scale) {
    Surface shrunk({ToInt(picture.Width() / scale), ToInt(picture.Height() / scale)});
    GdipSetCompositingQuality(shrunk.Graphics(), Gdiplus::CompositingQualityGammaCorrected);
    GdipSetInterpolationMode(shrunk.Graphics(), Gdiplus::InterpolationModeHighQualityBilinear);
    DrawImagePart(shrunk.Graphics(), picture.Image(), MakeRectF(shrunk.Bounds()),
                  MakeRectF(picture.Bounds()));
    return shrunk;
}

}  // namespace

std::optional<RectF> MeasureString(GpGraphics* graphics, const TextRun& run, const RectF& layout) {
    if (run.text.empty()) return {};
    const Gdiplus::RectF box = ToGdiplus(layout);
    if (HasNoRoomInside(run, box)) return RectF{};
    Gdiplus::RectF bounds;
    if (GdipMeasureString(graphics, run.text.data(), LengthOf(run), run.font, &box, run.format,
                          &bounds, nullptr, nullptr) != Gdiplus::Ok) {
        return {};
    }
    return FromGdiplus(bounds);
}

std::optional<RectF> MeasureCharRange(GpGraphics* graphics, const TextRun& run, CharRange range,
                                      const RectF& layout, OwnedRegion* region) {
    if (region) region->Reset();
    const Gdiplus::CharacterRange characters(range.first, range.length);
    GdipSetStringFormatMeasurableCharacterRanges(run.format, 1, &characters);
    if (run.text.empty()) return {};

    OwnedRegion shape;
    GdipCreateRegion(shape.Out());
    Gdiplus::GpRegion* shapes[] = {shape.Get()};
    const Gdiplus::RectF box = ToGdiplus(layout);
    if (GdipMeasureCharacterRanges(graphics, run.text.data(), LengthOf(run), run.font, box,
                                   run.format, 1, shapes) != Gdiplus::Ok) {
        return {};
    }

    Gdiplus::RectF bounds;
    GdipGetRegionBounds(shape.Get(), graphics, &bounds);
    if (region) *region = std::move(shape);
    return FromGdiplus(bounds);
}

void DrawTextWithEffect(GpGraphics* graphics, const RectF& rect, const TextRun& run,
                        ArgbColour colour, TextEffect effect, ArgbColour effectColour) {
    if (run.text.empty()) return;
    if (effectColour == kNoColour) {
        effectColour = IsColourDark(colour) ? kHaloOfDarkText : kHaloOfLightText;
    }
    const RectF box = MakeRectF(Truncated(rect));
    if (effect == TextEffect::Glow) DrawTextHalo(graphics, box, run, effectColour);
    if (effect == TextEffect::Outline) DrawTextHalo(graphics, box, run, effectColour, 1);
    DrawRun(graphics, box, run, MakeSolidBrush(colour));
}

void DrawTextHalo(GpGraphics* graphics, const RectF& rect, const TextRun& run, ArgbColour colour,
                  float scale) {
    const RectF reach = AdjustRectF(rect, -kHaloMargin, -kHaloMargin, kHaloGrowth, kHaloGrowth);
    const Surface sharp({ToInt(reach.width), ToInt(reach.height)});
    const RectF place{kHaloMargin, kHaloMargin, rect.width, rect.height};
    const OwnedBrush brush = MakeSolidBrush(colour);
    for (const PointF& offset : kHaloCopies) {
        DrawRun(sharp.Graphics(), AdjustRectF(place, offset.x, offset.y), run, brush);
    }

    const Surface halo = Shrunk(sharp, scale);
    DrawImagePart(graphics, halo.Image(), reach, MakeRectF(halo.Bounds()));
}

}  // namespace limitup
