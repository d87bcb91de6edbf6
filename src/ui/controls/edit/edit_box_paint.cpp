/*
 * Draws the edit box and its blinking caret. Paint lays out the text rectangle and the bars,
 * measures when asked to, and then draws the background, the frame and the visible lines, with
 * selected text drawn a second time in its own colour. The caret is no part of that pass:
 * PlaceCaret and BlinkCaret put it on top afterwards. FollowCaret runs the whole sequence after a
 * caret move and needs lines that were measured since the last text change.
 */
#include <algorithm>

#include "ui/controls/edit/edit_box.h"
#include "ui/controls/edit/text_geometry.h"
#include "ui/framework/composition.h"
#include "ui/framework/host_state.h"
#include "ui/framework/paint_pass.h"

namespace limitup {
namespace {

constexpr ArgbColour kSelectionColour = MakeArgb(RgbColour(51, 153, 255));
constexpr ArgbColour kSelectedTextColour = MakeArgb(kWhite);
constexpr ArgbColour kCaretColour = MakeArgb(kBlack, 230);

/// A hidden parent hides its children too.
bool IsShown(ControlHandle control) {
    const ControlState* state = StateOf(control);
    return !state || (state->visible && IsShown(state->parent));
}

}  // namespace

void EditBox::Paint(Relayout relayout) {
    const ControlHandle self = Handle();
    const auto layout = FillPaintContext(self, {.commit = true});
    if (!layout) return;
    // Moving the bars and setting them calls outwards, so it is done before the pass begins.
    textRect_ = AdjustRectF(InnerRect(), 0, 1, 0, look_.multiLine ? -1 : 0);
    WhileLive(
        self, [&] { AdjustTextRect(*layout, textRect_); }, [this] { LayoutScrollBars(); });
    if (relayout == Relayout::Yes) {
        // Wrapping depends on the width that the bars leave, so measuring comes after them; the
        // ranges depend on the measured size, and the positions are set within the ranges.
        WhileLive(
            self, [this] { MeasureLines(); }, [this] { UpdateScrollRanges(); },
            [this] { UpdateScrollPositions(); });
    }

    const auto paint = BeginControlPaint(self, {.commit = true});
    if (!paint) return;
    FillRectF(paint->graphics, paint->rect, look_.backgroundColour);
    DrawFrame(paint->graphics, paint->rect, look_.border);
    DrawVisibleLines(*paint);
    if (KeyboardFocusControl(Host()) == self)
        DrawFrame(paint->graphics, InnerRect(), BorderStyle::Dashed);
    EndControlPaint(*paint);
}

void EditBox::DrawVisibleLines(const PaintContext& paint) {
    firstVisibleLine_ = LineAtY(-scroll_.y, firstVisibleLine_);
    for (int line = firstVisibleLine_; buffer_.IsValidLine(line); ++line) {
        DrawLine(line, paint);
        // Tested after drawing, so the line that crosses the lower edge is still drawn. With a
        // height of 100 and an offset of -40 that edge is at 140.
        if (Exceeds(buffer_.LineRect(line).Bottom(), double{textRect_.height} - scroll_.y)) break;
    }
}

void EditBox::DrawLine(int line, const PaintContext& paint) const {
    std::wstring units = buffer_.DisplayUnits(line);
    // So that an empty line shows when it is selected.
    if (units.empty()) units = L" ";
    const TextRun run = RunOf(units);

    SetClipRect(paint.graphics, textRect_);
    DrawTextWithEffect(paint.graphics, LayoutOf(line), run, look_.textColour);
    if (const OwnedRegion selected = DrawHighlight(line, run, paint)) {
        SetClipRegion(paint.graphics, selected.Get(), Gdiplus::CombineModeIntersect);
        DrawTextWithEffect(paint.graphics, LayoutOf(line), run, kSelectedTextColour);
    }
    ResetClip(paint.graphics);
}

CharRange EditBox::SelectionIn(int line, int units) const {
    const auto [first, last] = std::minmax(anchor_, caret_);
    if (line < first.line || line > last.line) return {};
    const auto unitOf = [&](int column) {
        return std::min(column * buffer_.UnitsPerCharacter(), units);
    };
    const int from = line == first.line ? unitOf(first.column) : 0;
    return {from, (line == last.line ? unitOf(last.column) : units) - from};
}

OwnedRegion EditBox::DrawHighlight(int line, const TextRun& run, const PaintContext& paint) const {
    const CharRange range = SelectionIn(line, static_cast<int>(run.text.size()));
    OwnedRegion region;
    if (range.length <= 0 ||
        !MeasureDrawnRange(paint.graphics, run, range, LayoutOf(line), &region)) {
        return region;
    }
    const bool wrapped = Exceeds(buffer_.LineRect(line).height, buffer_.LineHeight() + 3);
    for (const RectF& row : RegionToRects(region.Get())) {
        const RectF bar = AdjustRectF(row, 0, look_.multiLine ? -2 : -3, 0, wrapped ? 3 : 4);
        FillRectF(paint.graphics, bar, kSelectionColour);
        DrawFrame(paint.graphics, bar, BorderOfColour(kSelectionColour));
        const Gdiplus::RectF added = ToGdiplus(bar);
        // The bars are taller than the measured rows; without this the clip that DrawLine makes
        // from the region would cut the selected letters at the rows' old edges.
        GdipCombineRegionRect(region.Get(), &added, Gdiplus::CombineModeUnion);
    }
    return region;
}

// The caret is drawn straight into the back buffer, and erased by composing its column again, so a
// blink costs one column of pixels instead of a paint.
void EditBox::BlinkCaret(bool show) {
    const HostState* host = Resolve(Host());
    if (!host || host->IsPaintingSuspended() || !IsShown(Handle())) return;
    const RectF caret = CaretRectFor(caret_);
    // The added 2 undoes the rise given by CaretRectFor. A caret that is out of view or cut off
    // below is not drawn at all, since no clip holds it back here.
    if (!PointInRect(textRect_, {ToInt(caret.x), ToInt(caret.y + 2)}) ||
        Exceeds(caret.Bottom(), textRect_.Bottom())) {
        return;
    }
    const RectF column = MakeRectF(Truncated(AdjustRectF(caret, Bounds().x, Bounds().y)));
    caretDrawn_ = show;
    if (!show) {
        RepaintRect(Host(), column);
        return;
    }
    StrokeLine(host->backBuffer.Graphics(), kCaretColour, {column.x, column.y + 1},
               {column.x, column.Bottom() - 1});
    if (host->IsLayered()) {
        SendMessageW(WindowHandle(), HostMessage::PresentLayeredNow, 0, 0);
    } else {
        PresentControl(Host(), column);
    }
}

void EditBox::PlaceCaret() {
    if (!blinkTimer_.IsRunning()) return;
    systemCaret_.MoveTo(
        Truncated(AdjustRectF(CaretRectFor(caret_), Bounds().x, Bounds().y)).Origin());
    BlinkCaret(true);
}

bool EditBox::FollowCaret(int margin) {
    ScrollIntoView(CaretRectFor(caret_), margin);
    // The offset is clamped before painting uses it, and the caret comes last because the paint
    // covers it.
    return WhileLive(
        Handle(), [this] { UpdateScrollPositions(); }, [this] { Paint(); },
        [this] { PlaceCaret(); });
}

}  // namespace limitup
