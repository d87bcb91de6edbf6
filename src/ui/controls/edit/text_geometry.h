#pragma once

#include <optional>
#include <vector>

#include "ui/framework/drawing/text_drawing.h"
#include "ui/framework/drawing/text_format.h"

// Where the characters of an edit box's text lie.

namespace limitup {

/// The format that an edit box draws and measures with.
TextFormat MakeEditFormat(bool wraps);

/// What stands for a space or a TAB in the displayed text. It is a TAB, which the format's tab
/// stops give a steady width, unless this GDI+ gives a TAB none.
char DisplayedSpace();

/// `rect` with its left and top edges at those of `origin` plus the offset, and its size less that.
RectF ShiftRectF(const RectF& rect, const RectF& origin, Point offset);

/// Rectangles that together make up the region.
std::vector<RectF> RegionToRects(GpRegion* region);

/// `MeasureCharRange` for text that may wrap: the lines break where they do when it is drawn.
std::optional<RectF> MeasureDrawnRange(GpGraphics* graphics, const TextRun& run, CharRange range,
                                       RectF layout, OwnedRegion* region = nullptr);

/// The box of the UTF-16 unit at `index`. One that has none, such as a space where a line wraps,
/// has that of the nearest before it.
RectF CharBox(GpGraphics* graphics, const TextRun& run, const RectF& layout, int index);

/// The box at whose right edge the caret stands after that unit. It is `CharBox`, except for a TAB
/// that ends the text. `sampleWidth` is that of a Chinese character.
RectF BoxBeforeCaret(GpGraphics* graphics, const TextRun& run, const RectF& layout, int index,
                     int sampleWidth);

struct CharHit {
    int index = 0;       ///< How many UTF-16 units lie before the gap nearest to the point.
    bool found = false;  ///< The point is on a character.
};

/// Searches one line, which may wrap, by halves.
CharHit CharAtPoint(GpGraphics* graphics, const TextRun& run, const RectF& layout, Point point);

}  // namespace limitup
