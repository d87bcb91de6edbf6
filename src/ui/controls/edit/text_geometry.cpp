#include "ui/controls/edit/text_geometry.h"

#include <algorithm>
#include <string>

#include "ui/framework/drawing/fonts.h"
#include "ui/framework/ui_module.h"

namespace limitup {
namespace {

using OwnedMatrix = Owned<Gdiplus::GpMatrix*, GdipDeleteMatrix>;

bool TabsAdvance() {
    const Surface surface({1, 1});
    const TextFormat format = MakeEditFormat(/*wraps=*/false);
    const auto widthOf = [&](std::wstring_view text) {
        const TextRun run{text, UiModule::DefaultFont().Get(), format.Handle()};
        return MeasureString(surface.Graphics(), run, {}).value_or(RectF{}).width;
    };
    return widthOf(L"a\t\t\ta") > widthOf(L"aa") + 1;
}

/// GDI+ keeps a margin of a sixth of an em at each end of a line. Some implementations forget it
/// when they break lines to measure ranges.
bool RangesIgnoreMargins() {
    const Surface surface({1, 1});
    const TextFormat format = MakeEditFormat(/*wraps=*/true);
    const TextRun run{L"m m", UiModule::DefaultFont().Get(), format.Handle()};
    const RectF oneLine = MeasureString(surface.Graphics(), run, {}).value_or(RectF{});
    const RectF tooNarrow{0, 0, oneLine.width - 2, 0};
    const RectF drawn = MeasureString(surface.Graphics(), run, tooNarrow).value_or(RectF{});
    const RectF last =
        MeasureCharRange(surface.Graphics(), run, {2, 1}, tooNarrow).value_or(RectF{});
    return drawn.height > oneLine.height && last.y < oneLine.height / 2;
}

bool LiesAfter(const RectF& box, Point point) {
    if (Exceeds(box.y, point.y)) return true;
    return Exceeds(box.Bottom(), point.y) && !Exceeds(point.x, box.x + box.width / 2);
}

}  // namespace

TextFormat MakeEditFormat(bool wraps) {
    using namespace Gdiplus;
    constexpr float kFirstTabOffset = 1;
    constexpr float kTabDistance = 8;
    TextFormat format;
    format.Create(StringFormatFlagsNoFontFallback | StringFormatFlagsMeasureTrailingSpaces |
                  StringFormatFlagsNoClip | (wraps ? StringFormatFlagsLineLimit : 0));
    format.Trimming(StringTrimmingNone);
    GdipSetStringFormatTabStops(format.Handle(), kFirstTabOffset, 1, &kTabDistance);
    return format;
}

char DisplayedSpace() {
    static const char space = TabsAdvance() ? '\t' : ' ';
    return space;
}

RectF ShiftRectF(const RectF& rect, const RectF& origin, Point offset) {
    const auto dx = static_cast<float>(offset.x);
    const auto dy = static_cast<float>(offset.y);
    return {origin.x + dx, origin.y + dy, rect.width - dx, rect.height - dy};
}

std::vector<RectF> RegionToRects(GpRegion* region) {
    OwnedMatrix identity;
    GdipCreateMatrix(identity.Out());
    UINT size = 0;
    GdipGetRegionScansCount(region, &size, identity.Get());
    if (size == 0) return {};
    std::vector<Gdiplus::RectF> scans(size);
    INT count = 0;
    GdipGetRegionScans(region, scans.data(), &count, identity.Get());

    std::vector<RectF> rects(size);
    std::ranges::transform(scans, rects.begin(), FromGdiplus);
    return rects;
}

std::optional<RectF> MeasureDrawnRange(GpGraphics* graphics, const TextRun& run, CharRange range,
                                       RectF layout, OwnedRegion* region) {
    static const bool marginsIgnored = RangesIgnoreMargins();
    if (marginsIgnored && layout.width > 0) {
        layout.width = std::max(layout.width - FontSizeOf(run.font) / 3, 1.0F);
    }
    return MeasureCharRange(graphics, run, range, layout, region);
}

RectF CharBox(GpGraphics* graphics, const TextRun& run, const RectF& layout, int index) {
    for (; index >= 0; --index) {
        const auto box = MeasureDrawnRange(graphics, run, {index, 1}, layout);
        if (!box) break;
        if (box->height > 0) return *box;
    }
    return {layout.x, layout.y, 0, 0};
}

RectF BoxBeforeCaret(GpGraphics* graphics, const TextRun& run, const RectF& layout, int index,
                     int sampleWidth) {
    const auto boxless = [&] {
        return MeasureDrawnRange(graphics, run, {index, 1}, layout).value_or(RectF{}).height <= 0;
    };
    if (run.text[index] != L'\t' || !boxless()) return CharBox(graphics, run, layout, index);

    // GDI+ gives a TAB no box until something follows it, and the caret would ignore a typed space.
    const std::wstring followed = std::wstring(run.text) + L' ';
    const RectF box = CharBox(graphics, {followed, run.font, run.format}, layout, index);
    return AdjustRectF(box, -static_cast<float>(sampleWidth) / 2, 0);
}

// The boxes are taken as measured. Grown by a few pixels, those of neighbouring rows of a wrapped
// line would overlap, and the halving would run off into the wrong row.
CharHit CharAtPoint(GpGraphics* graphics, const TextRun& run, const RectF& layout, Point point) {
    int low = 0;
    int high = static_cast<int>(run.text.size());
    bool found = false;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const RectF box = CharBox(graphics, run, layout, middle);
        found = found || PointInRect(box, point);
        if (LiesAfter(box, point)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return {low, found};
}

}  // namespace limitup
