#pragma once

#include <algorithm>

#include "ui/framework/drawing/geometry.h"
#include "ui/listview/list_options.h"

// The geometry of a list view. It is all in whole pixels: a float cannot tell the pixels of a long
// list apart.

namespace limitup {

/// Where a column ends that starts at `left`. One without a positive width takes no room.
int ColumnEnd(int left, int width);

/// What follows from a list's size, font and images. Rectangles are in its surface's coordinates.
struct ListMetrics {
    struct Sources {
        Size size;
        ListViewMode mode = ListViewMode::Report;
        bool hideHeader = false;
        float fontHeight = 0;
        int headerIconHeight = 0;
        int itemIconHeight = 0;
    };

    static ListMetrics From(const Sources& sources);

    ListViewMode mode = ListViewMode::Report;
    Rect inner;  ///< Inside the border: the header above the body.
    Rect header;
    Rect body;
    int rowHeight = 1;
    int cellWidth = 1;  ///< Of an icon's cell.

    friend bool operator==(const ListMetrics&, const ListMetrics&) = default;
};

/// Rows from `first` to `last`; none when `last` is the smaller.
struct RowRange {
    int first = 1;
    int last = 0;

    bool Contains(int row) const { return row >= first && row <= last; }
    RowRange Within(RowRange other) const {
        return {std::max(first, other.first), std::min(last, other.last)};
    }
};

/// Where everything is at one moment, in the surface's coordinates. It is worked out afresh from
/// the content's size whenever it is needed, so it is never out of date.
class ListLayout {
public:
    ListLayout() = default;
    /// `scroll` is limited to what the content allows.
    ListLayout(const ListMetrics& metrics, int columnsWidth, int rowCount, Point scroll);

    /// The body without the scroll bars that show.
    const Rect& View() const { return view_; }
    int ContentWidth() const { return contentWidth_; }
    /// The positions of the two bars.
    Point Scroll() const { return scroll_; }
    /// Their maximums; 0 for a bar that is not needed.
    Point ScrollLimit() const { return limit_; }
    Rect HorizontalBar() const;
    Rect VerticalBar() const;

    /// The places that are at least partly in view, whether or not there are rows to fill them.
    RowRange VisibleRows() const;
    /// No scrolling brings more places than this into view.
    int MostVisibleRows() const;
    /// Of a place in view; it may reach beyond the view.
    Rect RowRect(int row) const;
    /// The place under a point; 0 for none.
    int RowFromPoint(Point point) const;
    /// The vertical position that puts the row at the bottom of the view, as far as one can.
    int ScrollToShow(int row) const;

    /// Whether what was drawn for one layout is in the right place for the other.
    bool PlacesRowsLike(const ListLayout& other) const;

private:
    bool IsIcons() const { return metrics_.mode == ListViewMode::Icons; }
    int RowWidth() const { return IsIcons() ? metrics_.cellWidth : contentWidth_; }
    /// Lines count from 0.
    int LineOf(int row) const { return (row - 1) / itemsPerLine_; }

    ListMetrics metrics_;
    Rect view_;
    int contentWidth_ = 0;
    int itemsPerLine_ = 1;
    Point scroll_;
    Point limit_;
};

}  // namespace limitup
