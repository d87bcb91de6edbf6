/*
 * Lays out the parts of an edit box and converts between pixels, lines and caret places. Three
 * systems of coordinates meet here: the host's, the box's own, in which textRect_ lies, and the
 * content's, which starts at the top-left corner of the whole text. scroll_ links the last two and
 * is zero or negative once clamped, while the scroll bars hold it with the sign turned. HitTest
 * and CaretRectFor both build on LayoutOf, so clicks and the caret agree on where the characters
 * stand.
 */
#include <algorithm>
#include <cmath>

#include "ui/controls/edit/edit_box.h"
#include "ui/controls/edit/text_geometry.h"
#include "ui/framework/drawing/fonts.h"

namespace limitup {
namespace {

constexpr float kPadding = 2;
constexpr int kBarThickness = ScrollBar::kThickness;
/// How far the caret begins above its character.
constexpr float kCaretRise = 2;

bool HoldsY(const RectF& line, int y) {
    return !Exceeds(line.y, y) && !Exceeds(y, line.Bottom());
}

}  // namespace

RectF EditBox::InnerRect() const {
    RectF inner = InsetRectF({0, 0, Bounds().width, Bounds().height}, kPadding);
    if (!look_.multiLine) {
        // With an inner height of 26 and a font height of 14.6 the line is 17 high and moves down
        // by 4. Truncating keeps both on whole pixels.
        const float line = std::trunc(FontHeightOf(OwnSurface().Graphics(), font_.Get()) + 3);
        inner.y += std::trunc((inner.height - line) / 2);
        inner.height = line;
    }
    return inner;
}

void EditBox::LayoutScrollBars() {
    const bool vertical = HasBar(look_.scrollStyle, ScrollStyle::Vertical);
    const bool horizontal = HasBar(look_.scrollStyle, ScrollStyle::Horizontal);
    // This cuts into textRect_ itself, so each call needs a freshly set rectangle; a second call
    // on the same one would take the thickness off twice.
    if (vertical) textRect_.width -= kBarThickness;
    if (horizontal) textRect_.height -= kBarThickness;

    const ControlHandle self = Handle();
    const Rect text = Truncated(AdjustRectF(textRect_, Bounds().x, Bounds().y));
    if (vertical) verticalBar_.Move({text.Right(), text.y, kBarThickness, text.height}, Redraw::No);
    if (horizontal && IsLive(self)) {
        horizontalBar_.Move({text.x, text.Bottom(), text.width, kBarThickness}, Redraw::No);
    }
}

void EditBox::MeasureLines() {
    buffer_.Measure(OwnSurface().Graphics(), textRect_, font_.Get(), format_.Handle(),
                    look_.scrollStyle);
}

void EditBox::UpdateScrollRanges() {
    const ControlHandle self = Handle();
    if (HasBar(look_.scrollStyle, ScrollStyle::Vertical)) {
        verticalBar_.Step(buffer_.LineHeight());
        verticalBar_.Maximum(ToInt(buffer_.TotalHeight() - double{textRect_.height}));
    }
    // The live check stands first, so that look_ is not read from a box that was destroyed while
    // the other bar was being set.
    if (IsLive(self) && HasBar(look_.scrollStyle, ScrollStyle::Horizontal)) {
        horizontalBar_.Maximum(ToInt(buffer_.MaxLineWidth() - double{textRect_.width}));
    }
}

void EditBox::UpdateScrollPositions() {
    const ControlHandle self = Handle();
    ClampScroll();
    if (HasBar(look_.scrollStyle, ScrollStyle::Horizontal)) horizontalBar_.Position(-scroll_.x);
    if (IsLive(self) && HasBar(look_.scrollStyle, ScrollStyle::Vertical))
        verticalBar_.Position(-scroll_.y);
}

void EditBox::ClampScroll() {
    const auto clamp = [](int offset, double view, int content) {
        // For a view of 100 and content of 250 the offset stays between -150 and 0. Content of 60
        // gives a lower limit of 40, which the outer min turns into 0.
        return std::min(std::max(offset, ToInt(view - content)), 0);
    };
    scroll_ = {clamp(scroll_.x, textRect_.width, buffer_.MaxLineWidth()),
               clamp(scroll_.y, textRect_.height, buffer_.TotalHeight())};
}

void EditBox::ScrollToEnd() {
    // The result is positive for a short text; the clamping in ShowEdit or FollowCaret, which the
    // callers run afterwards, brings it back to 0.
    scroll_.y = ToInt(double{textRect_.Bottom()} - buffer_.TotalHeight());
}

void EditBox::ScrollIntoView(const RectF& caret, int margin) {
    const float top = textRect_.y - kCaretRise;
    const float above = top - caret.y;
    const float below = caret.Bottom() - (top + textRect_.height);
    // About a line further than needed, but never so far that the caret leaves by the other edge.
    if (Exceeds(above, 0)) {
        scroll_.y += ToInt(std::max(std::min(caret.height - caret.y, -below), above));
    } else if (Exceeds(below, 0)) {
        // A caret 15 high that reaches 8 below the view moves the text by 15, or by 55 with a
        // margin of 40, as long as the caret is at least that far from the top.
        const float wanted = std::max(caret.height + static_cast<float>(margin), std::ceil(below));
        scroll_.y -= ToInt(std::min(wanted, -above));
    }
    if (!Exceeds(textRect_.Right(), caret.x)) {
        scroll_.x -= ToInt(caret.x - textRect_.width);
    } else if (Exceeds(textRect_.x, caret.x)) {
        scroll_.x += ToInt(textRect_.x - caret.x + textRect_.width / 5);
    }
}

void EditBox::OnVerticalScroll(int position) {
    scroll_.y = -position;
    Paint();
}

void EditBox::OnHorizontalScroll(int position) {
    scroll_.x = -position;
    Paint();
}

int EditBox::LineAtY(int contentY, int startLine) const {
    int line = buffer_.IsValidLine(startLine) ? startLine : 1;
    // The walk starts at the line the caller expects, so its cost is the distance and not the
    // length of the text. Without a hit the answer is the last line, or the first for a y of 0 or
    // less.
    const int step = Exceeds(buffer_.LineRect(line).y, contentY) ? -1 : 1;
    for (; buffer_.IsValidLine(line); line += step) {
        if (HoldsY(buffer_.LineRect(line), contentY)) return line;
    }
    return contentY > 0 ? buffer_.LineCount() : 1;
}

RectF EditBox::LayoutOf(int line) const {
    const RectF content = buffer_.LineRect(line);
    const RectF placed = ShiftRectF(content, content, scroll_);
    // The very limits that the line was measured with, so that it breaks at the same places.
    return {placed.x + std::trunc(textRect_.x), placed.y + std::trunc(textRect_.y),
            Wraps() ? textRect_.width : 0, 0};
}

RectF EditBox::CaretRectFor(TextPosition position) const {
    const RectF layout = LayoutOf(position.line);
    const std::wstring units = buffer_.DisplayUnits(position.line);
    // In a password box whose sign has two units, column 3 means 6 units, and the caret stands at
    // the right of the box of unit 5. Column 0 has no unit before it and takes the line's origin.
    const int before =
        std::min(position.column * buffer_.UnitsPerCharacter(), static_cast<int>(units.size()));
    const RectF box = before > 0 ? BoxBeforeCaret(OwnSurface().Graphics(), RunOf(units), layout,
                                                  before - 1, buffer_.SampleWidth())
                                 : RectF{layout.x, layout.y, 1, 0};
    const int height = buffer_.LineHeight() + (look_.multiLine ? 1 : 0);
    return {box.x + std::trunc(box.width), box.y - kCaretRise, 1, static_cast<float>(height)};
}

TextPosition EditBox::HitTest(Point point) const {
    const Point at{ToInt(point.x - double{Bounds().x}), ToInt(point.y - double{Bounds().y})};
    // With scroll_.y at -40, a point 30 below the top of the text rectangle is at 70 in the
    // content.
    const int line = LineAtY(ToInt(at.y - double{textRect_.y}) - scroll_.y, firstVisibleLine_);
    const RectF layout = LayoutOf(line);
    const std::wstring units = buffer_.DisplayUnits(line);
    GpGraphics* graphics = OwnSurface().Graphics();
    const auto rows =
        MeasureDrawnRange(graphics, RunOf(units), {0, static_cast<int>(units.size())}, layout);
    if (!rows) return {line, 0};

    // A point above or below the line's rows means the nearest of them.
    const Rect span = EnclosingRect(*rows);
    const int y = std::max(std::min(at.y, span.Bottom() - 2), span.y + 1);
    const int index = CharAtPoint(graphics, RunOf(units), layout, {at.x, y}).index;
    TextPosition hit{line, index / buffer_.UnitsPerCharacter()};
    // A space where the line wraps has no box, so the caret after it stands where the caret before
    // it does, at the end of the row: the click means the place that keeps typing on that row.
    while (hit.column > 0 &&
           CaretRectFor({line, hit.column - 1}) == CaretRectFor({line, hit.column})) {
        --hit.column;
    }
    return hit;
}

}  // namespace limitup
