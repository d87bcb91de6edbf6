#include "ui/listview/list_layout.h"

#include <algorithm>
#include <cstdint>

#include "ui/listview/scroll_bar.h"

namespace limitup {
namespace {

constexpr int kBorder = 2;
constexpr int kBar = ScrollBar::kThickness;
/// Lets the last column scroll clear of the vertical bar.
constexpr int kOverhang = kBar + 2;

// What is added to the height of a font or an icon.
constexpr int kFontPadding = 3;
constexpr int kTextRowPadding = 3;
constexpr int kIconRowPadding = 6;
constexpr int kHeaderPadding = 6;
constexpr int kIconCellPadding = 8;
constexpr int kIconCellExtraWidth = 20;

/// Keeps a length so far below the limit of an int that sums of a few are safe.
int Bounded(std::int64_t length) {
    constexpr std::int64_t kLongest = 1 << 29;
    return static_cast<int>(std::clamp<std::int64_t>(length, 0, kLongest));
}

}  // namespace

int ColumnEnd(int left, int width) {
    return Bounded(std::int64_t{left} + std::max(width, 0));
}

ListMetrics ListMetrics::From(const Sources& sources) {
    const int text = ToInt(sources.fontHeight) + kFontPadding;
    const int icon = sources.itemIconHeight;
    const int headerHeight =
        sources.hideHeader ? 0 : std::max(text, sources.headerIconHeight) + kHeaderPadding;
    const int width = Bounded(sources.size.width - 2 * kBorder);
    const int height = Bounded(sources.size.height - 2 * kBorder);

    ListMetrics metrics{
        .mode = sources.mode,
        .inner = {kBorder, kBorder, width, height},
        .header = {kBorder, kBorder, width, headerHeight},
        .body = {kBorder, kBorder + headerHeight, width, Bounded(height - headerHeight)}};
    if (sources.mode == ListViewMode::Icons) {
        metrics.rowHeight = text + icon + kIconCellPadding;
        metrics.cellWidth = metrics.rowHeight + kIconCellExtraWidth;
    } else {
        metrics.rowHeight = icon >= text ? icon + kIconRowPadding : text + kTextRowPadding;
    }
    return metrics;
}

ListLayout::ListLayout(const ListMetrics& metrics, int columnsWidth, int rowCount, Point scroll)
    : metrics_(metrics), view_(metrics.body), contentWidth_(metrics.body.width) {
    const bool report = metrics.mode == ListViewMode::Report;
    const bool wide = report && columnsWidth > view_.width;
    if (wide) {
        contentWidth_ = columnsWidth + kOverhang;
        // The horizontal bar must not hide the last row.
        view_.height = Bounded(view_.height - kBar);
    }

    if (IsIcons()) itemsPerLine_ = std::max(view_.width / metrics.cellWidth, 1);
    const std::int64_t lines = rowCount > 0 ? LineOf(rowCount) + 1 : 0;
    limit_.y = Bounded(lines * metrics.rowHeight - view_.height);
    if (limit_.y > 0) view_.width = Bounded(view_.width - kBar);
    if (!report) contentWidth_ = view_.width;
    if (wide) limit_.x = Bounded(contentWidth_ - 2 - view_.width);

    scroll_ = {std::clamp(scroll.x, 0, limit_.x), std::clamp(scroll.y, 0, limit_.y)};
}

Rect ListLayout::HorizontalBar() const {
    return {view_.x + 1, metrics_.body.Bottom() - kBar, Bounded(view_.width - 2), kBar};
}

Rect ListLayout::VerticalBar() const {
    return {metrics_.body.Right() - kBar, view_.y + 1, kBar, Bounded(metrics_.body.height - 2)};
}

RowRange ListLayout::VisibleRows() const {
    const int firstLine = scroll_.y / metrics_.rowHeight;
    const int lastLine = (scroll_.y + std::max(view_.height - 1, 0)) / metrics_.rowHeight;
    return {firstLine * itemsPerLine_ + 1, (lastLine + 1) * itemsPerLine_};
}

int ListLayout::MostVisibleRows() const {
    // A line may be cut by each edge.
    return (Bounded(metrics_.body.height) / metrics_.rowHeight + 2) * itemsPerLine_;
}

Rect ListLayout::RowRect(int row) const {
    return {view_.x + (row - 1) % itemsPerLine_ * RowWidth() - scroll_.x,
            view_.y + LineOf(row) * metrics_.rowHeight - scroll_.y, RowWidth(), metrics_.rowHeight};
}

int ListLayout::RowFromPoint(Point point) const {
    if (!PointInRect(MakeRectF(view_), point)) return 0;
    const int line = (point.y - view_.y + scroll_.y) / metrics_.rowHeight;
    const int place = IsIcons() ? (point.x - view_.x) / metrics_.cellWidth : 0;
    return place < itemsPerLine_ ? line * itemsPerLine_ + place + 1 : 0;
}

bool ListLayout::PlacesRowsLike(const ListLayout& other) const {
    return metrics_ == other.metrics_ && view_ == other.view_ && scroll_ == other.scroll_;
}

int ListLayout::ScrollToShow(int row) const {
    const std::int64_t lines = LineOf(row) + 1;
    return std::min(Bounded(lines * metrics_.rowHeight - view_.height), limit_.y);
}

}  // namespace limitup
