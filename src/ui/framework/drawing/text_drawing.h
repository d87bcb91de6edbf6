#pragma once

#include <optional>
#include <string_view>

#include "ui/framework/drawing/colour.h"
#include "ui/framework/drawing/geometry.h"

namespace limitup {

/// The halo that keeps a text readable on a picture. Any other value draws none.
enum class TextEffect {
    None = 0,
    Glow = 3,     ///< Blurred.
    Outline = 4,  ///< Sharp, one pixel wide.
};

/// A text with what decides its shape. It owns nothing; the format may be null.
struct TextRun {
    std::wstring_view text;
    GpFont* font = nullptr;
    GpStringFormat* format = nullptr;
};

/// Counted in UTF-16 units from 0.
struct CharRange {
    int first = 0;
    int length = 0;
};

/// The box of the text laid out in `layout`, where a side of 0 sets no limit. Nothing when GDI+
/// fails, as it does for the empty text.
std::optional<RectF> MeasureString(GpGraphics* graphics, const TextRun& run, const RectF& layout);

/// The box of some of the text's characters; `region`, when given, receives their exact shape.
/// The run's format keeps the range as its one measurable range.
std::optional<RectF> MeasureCharRange(GpGraphics* graphics, const TextRun& run, CharRange range,
                                      const RectF& layout, OwnedRegion* region = nullptr);

/// Draws the text in `rect`, which is truncated to whole pixels. Without an `effectColour` the
/// halo is white under dark text and black under light text.
void DrawTextWithEffect(GpGraphics* graphics, const RectF& rect, const TextRun& run,
                        ArgbColour colour, TextEffect effect = TextEffect::None,
                        ArgbColour effectColour = kNoColour);

/// Draws only the halo, blurred by shrinking it `scale` times and stretching it back.
void DrawTextHalo(GpGraphics* graphics, const RectF& rect, const TextRun& run, ArgbColour colour,
                  float scale = 3);

}  // namespace limitup
