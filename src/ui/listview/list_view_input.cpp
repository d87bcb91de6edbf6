#include "ui/framework/messages.h"
#include "ui/listview/list_view.h"

namespace limitup {
namespace {

/// More would not fit on a screen, and would keep the system busy laying it out.
constexpr std::size_t kMostToolTipBytes = 2000;

}  // namespace

ListView::Hit ListView::HitTest(Point point) const {
    const ListLayout layout = Layout();
    const Point inside{point.x - Left(), point.y - Top()};
    const int place = layout.RowFromPoint(inside);
    Hit hit{.row = IsValidIndex(place) ? place : 0};
    if (place != 0 && metrics_.mode == ListViewMode::Report) {
        hit.column = model_.ColumnAt(inside.x - layout.RowRect(place).x);
    }
    return hit;
}

void ListView::OnMouseMove(Point point) {
    const Hit hit = HitTest(point);
    if (!hoverSelection_ || hit.row == 0) {
        HoverCell(hit);
    } else if (hit.row != CurrentRow() && FireEvent(onRowDown_, hit.row)) {
        ShowStateChange([&] { model_.MoveCurrent(hit.row); });
    }
}

void ListView::HoverCell(Hit hit) {
    const ControlHandle self = Handle();
    if (std::exchange(toolTipCell_, hit) != hit || hit.row != model_.HoverRow() || hit.row == 0) {
        const ListCell* cell = model_.Cell(hit.row, hit.column);
        ApplyToolTip(cell ? BeginningOf(cell->text, kMostToolTipBytes) : TextValue());
    }
    if (IsLive(self)) ShowStateChange([&] { model_.Hover(hit.row); });
}

void ListView::OnMouseLeave() {
    toolTipCell_ = {};
    ShowStateChange([this] { model_.Hover(0); });
}

void ListView::OnPress(Point point, bool rightButton) {
    const int row = HitTest(point).row;
    if (row == 0) return;
    if (IsOnCheckBox(row, point)) return ToggleCheckBox(row);
    if (FireEvent(onRowDown_, row) && IsValidIndex(row)) {
        ShowStateChange([&] { SelectByPress(row, rightButton); });
    }
}

void ListView::SelectByPress(int row, bool rightButton) {
    if (singleSelection_) {
        model_.MoveCurrent(row);
    } else if (IsKeyDown(VK_CONTROL)) {
        model_.Toggle(row);
    } else if (IsKeyDown(VK_SHIFT)) {
        model_.SelectRange(row);
    } else if (rightButton && model_.Row(row)->inSelection) {
        model_.Anchor(row);
    } else {
        model_.SelectAlone(row);
    }
}

bool ListView::IsOnCheckBox(int row, Point point) const {
    const Rect place = Layout().RowRect(row);
    return PointInRect(MakeRectF(painter_.CheckBoxRect(model_, *model_.Row(row))),
                       {point.x - Left() - place.x, point.y - Top() - place.y});
}

void ListView::ToggleCheckBox(int row) {
    const bool checked = !RowChecked(row);
    model_.Row(row)->checked = checked;
    if (RedrawRowIfVisible(row)) FireEvent(onCheck_, row, checked);
}

void ListView::OnRelease(Point point, const ListRoutine& routine) {
    if (HitTest(point).row == CurrentRow()) FireEvent(routine, CurrentRow());
}

void ListView::ShowStateChange(const std::function<void()>& change) {
    for (const int row : RowsAffectedBy(change)) {
        if (!RedrawRowIfVisible(row)) return;
    }
}

bool ListView::FireEvent(const ListRoutine& routine, int row, int value) {
    const ControlHandle self = Handle();
    CallByAddress(routine, ListEvent{Parent(), self, row, value});
    return IsLive(self);
}

}  // namespace limitup
