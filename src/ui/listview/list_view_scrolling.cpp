#include <algorithm>

#include "ui/listview/list_view.h"

namespace limitup {
namespace {

constexpr int kHorizontalStep = 5;
constexpr int kReportRowsPerNotch = 3;

void Place(ScrollBar& bar, const Rect& rect, Point origin) {
    bar.Move({origin.x + rect.x, origin.y + rect.y, rect.width, rect.height}, Redraw::No);
}

/// Shows a bar that has something to scroll. What is right already costs nothing.
void Follow(ScrollBar& bar, int position, int limit) {
    const ControlHandle handle = bar.Handle();
    bar.Visible(limit > 0);
    if (IsLive(handle) && bar.Maximum() != limit) bar.Maximum(limit);
    if (IsLive(handle)) bar.Position(position);
}

}  // namespace

bool ListView::CreateScrollBars() {
    const ControlHandle self = Handle();
    const RectF bounds = MakeRectF(Left(), Top(), ScrollBar::kThickness, ScrollBar::kThickness);
    horizontalBar_.SetOnScroll(SlotAddress(self, &ListView::SetHorizontalScroll));
    verticalBar_.SetOnScroll(SlotAddress(self, &ListView::SetVerticalScroll));
    horizontalBar_.Create(self, bounds, {.step = kHorizontalStep, .visible = false});
    if (!IsLive(self)) return false;
    verticalBar_.Create(self, bounds,
                        {.orientation = ScrollOrientation::Vertical, .visible = false});
    return IsLive(self);
}

bool ListView::LayoutScrollBars() {
    const ControlHandle self = Handle();
    Place(horizontalBar_, Layout().HorizontalBar(), {Left(), Top()});
    if (IsLive(self)) Place(verticalBar_, Layout().VerticalBar(), {Left(), Top()});
    return IsLive(self);
}

bool ListView::UpdateScrollBars() {
    const ControlHandle self = Handle();
    if (!LayoutScrollBars()) return false;
    scroll_ = Layout().Scroll();
    Follow(horizontalBar_, scroll_.x, Layout().ScrollLimit().x);
    if (IsLive(self)) Follow(verticalBar_, scroll_.y, Layout().ScrollLimit().y);
    return IsLive(self);
}

void ListView::PostBarUpdate() {
    if (!barUpdatePosted_) barUpdatePosted_ = PostEvent(ListViewMessage::UpdateVerticalBar, 1);
}

void ListView::OnBarUpdate(bool posted) {
    if (posted) barUpdatePosted_ = false;
    if (UpdateScrollBars() && !Layout().PlacesRowsLike(painted_)) Paint();
}

void ListView::OnOpacityChanged(int opacity) {
    const ControlHandle self = Handle();
    horizontalBar_.Opacity(opacity);
    if (IsLive(self)) verticalBar_.Opacity(opacity);
}

void ListView::SetHorizontalScroll(int position) {
    scroll_.x = position;
    Paint();
}

void ListView::SetVerticalScroll(int position) {
    scroll_.y = position;
    Paint();
}

void ListView::ScrollTo(int position) {
    scroll_.y = position;
    if (UpdateScrollBars()) Paint();
}

bool ListView::EnsureVisible(int row) {
    if (!IsValidIndex(row)) return false;
    if (const ListLayout layout = Layout(); !layout.VisibleRows().Contains(row)) {
        SendEvent(ListViewMessage::ScrollTo, 0, layout.ScrollToShow(row));
    }
    return true;
}

void ListView::OnWheel(int delta) {
    const ListLayout layout = Layout();
    const int rows = metrics_.mode == ListViewMode::Report ? kReportRowsPerNotch : 1;
    const int distance = rows * metrics_.rowHeight;
    const int from = layout.Scroll().y;
    const int to = std::clamp(from + (delta > 0 ? -distance : distance), 0, layout.ScrollLimit().y);
    if (to != from) ScrollTo(to);
}

}  // namespace limitup
