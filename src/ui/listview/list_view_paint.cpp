#include <algorithm>
#include <array>

#include "ui/framework/host_state.h"
#include "ui/framework/paint_pass.h"
#include "ui/listview/list_view.h"

namespace limitup {
namespace {

Rgb HostThemeColour(const ControlBase& control) {
    const HostState* host = Resolve(control.Host());
    return host ? host->themeColour : kBlack;
}

/// The parts of `outer` above, below, left and right of `hole`.
std::array<Rect, 4> Around(const Rect& outer, const Rect& hole) {
    const Rect inside = Intersection(outer, hole);
    if (inside.IsEmpty()) return {outer};
    return {Rect{outer.x, outer.y, outer.width, inside.y - outer.y},
            Rect{outer.x, inside.Bottom(), outer.width, outer.Bottom() - inside.Bottom()},
            Rect{outer.x, inside.y, inside.x - outer.x, inside.height},
            Rect{inside.Right(), inside.y, outer.Right() - inside.Right(), inside.height}};
}

}  // namespace

void ListView::RenderHeader() {
    const int width = std::max(metrics_.header.width, Layout().ContentWidth());
    header_ = painter_.RenderHeader(model_, {width, metrics_.header.height});
}

void ListView::Paint() {
    // Every pixel comes from the background, the header or the places of the rows.
    const auto paint = BeginControlPaint(Handle(), {.commit = true, .overwrites = true});
    if (!paint) return;
    painted_ = Layout();
    const PixelView pixels = OwnSurface().Pixels();
    // The places of a report or a list fill the view, but a line of icons may leave a margin.
    const Rect filled = metrics_.mode == ListViewMode::Icons ? Rect{} : painted_.View();
    for (const Rect& part : Around(RectOf(pixels.size), filled)) {
        CopyPixels(pixels, part, background_.Pixels());
    }

    const Rect& header = metrics_.header;
    CopyPixels(pixels, {header.x, header.y, header.width - 1, header.height - 1}, header_.Pixels(),
               {header.x - painted_.Scroll().x, header.y});

    const RowRange visible = painted_.VisibleRows();
    for (int row = visible.first; row <= visible.last; ++row) DrawRow(painted_, row);
    EndControlPaint(*paint);
}

bool ListView::RedrawRows(RowRange rows) {
    const ControlHandle self = Handle();
    const ListLayout layout = Layout();
    rows = layout.VisibleRows().Within(rows);
    if (rows.last < rows.first) return true;
    if (!layout.PlacesRowsLike(painted_)) {
        Paint();
        return IsLive(self);
    }

    Rect area;
    for (int row = rows.first; row <= rows.last; ++row) area = Union(area, layout.RowRect(row));
    area = Intersection(area, layout.View());
    const auto paint = BeginControlPaint(self, {.rect = MakeRectF(area)});
    if (!paint) return false;
    // The before-paint hook may have changed the list.
    const ListLayout now = Layout();
    rows = now.VisibleRows().Within(rows);
    for (int row = rows.first; row <= rows.last; ++row) DrawRow(now, row, TakeFocusFrame(row));
    EndPartialPaint(*paint);
    return IsLive(self);
}

void ListView::DrawRow(const ListLayout& layout, int row, bool focusFrame) {
    const Rect place = layout.RowRect(row);
    const Rect shown = Intersection(place, layout.View());
    if (const ListRow* content = model_.Row(row)) {
        RowLook look = painter_.LookOf(*content, HostThemeColour(*this));
        look.focusFrame = focusFrame;
        CopyPixels(OwnSurface().Pixels(), shown,
                   painter_.RenderRow(model_, layout, row, look).Pixels(), place.Origin());
    } else {
        CopyPixels(OwnSurface().Pixels(), shown, background_.Pixels());
    }
}

bool ListView::TakeFocusFrame(int row) {
    if (row != CurrentRow() || !IsRowSelected(row) || KeyboardFocusControl(Host()) != Handle()) {
        return false;
    }
    Resolve(Host())->keyboardFocused = ControlHandle::None;
    return true;
}

void ListView::OnBackgroundChanged() {
    // The highlights may be made of the theme colour.
    if (singleSelection_) {
        RedrawRowIfVisible(CurrentRow());
    } else {
        Paint();
    }
}

}  // namespace limitup
