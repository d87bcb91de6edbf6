#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/byte_set.h"
#include "ui/listview/list_painter.h"
#include "ui/listview/scroll_bar.h"

namespace limitup {

/// Rows of cells, shown as a report, a list or a grid of icons, and worked with the mouse.
///
///     list.Create(window, {10, 80, 400, 300}, {.checkBoxes = true});
///     list.InsertColumn({.title = "名称"_t, .width = 120});
///     for (const TextValue& name : names) list.InsertRow({.text = name});
///     list.Render();
///
/// Rows and columns count from 1, and 0 means none. With a bad index an operation changes nothing
/// and answers 0, false or the empty text. Whatever shows a change is a call outwards.
class ListView : public ControlBase {
public:
    ~ListView() override { EndLife(); }
    ControlHandle Create(ControlParent parent, const RectF& bounds,
                         const ListViewOptions& options = {});
    /// The size of the images decides the height of the header and of the rows.
    void SetImageLists(const ListImageLists& lists);
    /// Tests only what is given.
    bool IsValidIndex(std::optional<int> row = {}, std::optional<int> column = {}) const;

    int ColumnCount() const { return model_.Columns().Size(); }
    /// Answers the new column.
    int InsertColumn(const ListColumnOptions& column = {});
    bool DeleteColumn(int column);
    TextValue ColumnTitle(int column) const;
    void SetColumnTitle(int column, const TextValue& title);
    int ColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    int ColumnImage(int column) const;
    bool SetColumnImage(int column, int image);

    int RowCount() const { return model_.RowCount(); }
    /// Answers the new row. A list without columns takes none.
    int InsertRow(const ListRowOptions& row = {});
    bool DeleteRow(int row);
    void ClearRows();
    TextValue CellText(int row, int column = 1) const;
    void SetCellText(int row, int column, TextValue text, Redraw redraw = Redraw::Yes);
    int CellImage(int row, int column) const;
    bool SetCellImage(int row, int column, int image, Redraw redraw = Redraw::No);
    void SetRowTextColour(int row, ArgbColour colour, Redraw redraw = Redraw::Yes);
    /// Free for the list's user.
    int ItemData(int row) const;
    bool SetItemData(int row, int value);
    bool RowChecked(int row) const;
    /// Answers whether the row is now checked. The check routine is not called.
    bool SetRowChecked(int row, bool checked);
    /// Zeroed room for a record of each row of a report; nothing when a flag is given.
    ByteSet ItemsData(std::optional<bool> flag = {}) const;

    // Both answer the first row that matches.
    int FindText(const TextValue& text, ListSearch search = {}) const;
    int FindItemData(int value, int start = 1) const { return model_.FindItemData(value, start); }
    /// Scrolls a row that is wholly out of view to the bottom of the view.
    bool EnsureVisible(int row);

    /// The row last pressed. Setting it selects that row alone, and answers it.
    int CurrentRow() const { return model_.CurrentRow(); }
    int CurrentRow(int row);
    bool IsRowSelected(int row) const { return model_.IsSelected(row); }
    ListRowState RowState(int row) const { return model_.State(row); }
    void RowState(int row, ListRowState state) { model_.State(row, state); }
    bool SingleSelection() const { return singleSelection_; }
    void SingleSelection(bool on) { singleSelection_ = on; }
    /// Whether the current row follows the mouse, as it does in a drop-down list.
    bool HoverSelection() const { return hoverSelection_; }
    void HoverSelection(bool on) { hoverSelection_ = on; }

    // A multiple selection, in the order in which it was made. A single one is only the current
    // row.
    bool SelectRow(int row);
    bool DeselectRow(int row);
    ValueArray<int> SelectedRows() const { return model_.Selection(); }
    int SelectedCount() const { return model_.Selection().Size(); }
    /// The row's place among the selected rows, from 1.
    std::optional<int> FindSelected(int row) const;

    // A button was released over the current row; or over no row, while none is current.
    void SetOnClick(ListRoutine routine) { onClick_ = std::move(routine); }
    void SetOnRightClick(ListRoutine routine) { onRightClick_ = std::move(routine); }
    /// A row was pressed, or reached by hover selection, and is about to be selected.
    void SetOnRowDown(ListRoutine routine) { onRowDown_ = std::move(routine); }
    void SetOnCheck(ListRoutine routine) { onCheck_ = std::move(routine); }

    /// A row and a column. Beside the rows the row is 0, and beside the columns the column is 1.
    struct Hit {
        int row = 0;
        int column = 1;

        friend bool operator==(const Hit&, const Hit&) = default;
    };
    /// `point` is in the host window's client coordinates.
    Hit HitTest(Point point) const;
    /// Where the view and the rows are now.
    ListLayout Layout() const { return {metrics_, columnsWidth_, RowCount(), scroll_}; }
    const ListPainter& Painter() const { return painter_; }
    const ScrollBar& HorizontalBar() const { return horizontalBar_; }
    const ScrollBar& VerticalBar() const { return verticalBar_; }

    LRESULT HandleMessage(const Event& event) override;

protected:
    /// Any answer but `kUnhandled` keeps the message from the list.
    virtual LRESULT PreviewMessage(const Event&) { return kUnhandled; }
    virtual void OnKeyDown(WPARAM /*key*/, LPARAM /*flags*/) {}
    /// May change the rectangles, which are in the surface's coordinates.
    virtual void OnMetricsComputed(Rect& /*inner*/, Rect& /*header*/, Rect& /*body*/) {}

private:
    // Those that answer a bool without saying otherwise call outwards, and answer whether the list
    // still lives: after false, no member may be touched.

    // list_view.cpp
    void OnCreate();
    void OnResized();
    void OnDestroy();
    void OnColumnsChanged();
    void OnRowsChanged(RowChange change, int row);
    bool ComputeMetrics();

    // list_view_content.cpp
    void FollowColumnWidths();
    void ShowRow(int row, Redraw redraw);
    bool SendRowChange(RowChange change, int row);
    void SendStateChange(const std::function<void()>& change);
    /// Makes a change, and answers the rows in view whose state it has changed.
    std::vector<int> RowsAffectedBy(const std::function<void()>& change);

    // list_view_scrolling.cpp
    bool CreateScrollBars();
    bool LayoutScrollBars();
    bool UpdateScrollBars();
    /// At most one is in the message queue at a time.
    void PostBarUpdate();
    void OnBarUpdate(bool posted);
    void OnOpacityChanged(int opacity);
    void SetHorizontalScroll(int position);
    void SetVerticalScroll(int position);
    void ScrollTo(int position);
    void OnWheel(int delta);

    // list_view_paint.cpp
    void RenderHeader();
    void Paint();
    /// Draws and presents these rows alone, as far as they are in view.
    bool RedrawRows(RowRange rows);
    bool RedrawRowIfVisible(int row) { return RedrawRows({row, row}); }
    bool RedrawRowsFrom(int row) { return RedrawRows({row, Layout().VisibleRows().last}); }
    void DrawRow(const ListLayout& layout, int row, bool focusFrame = false);
    /// True once for each time that the keyboard has brought the focus.
    bool TakeFocusFrame(int row);
    void OnBackgroundChanged();

    // list_view_input.cpp
    void OnMouseMove(Point point);
    void OnMouseLeave();
    void OnPress(Point point, bool rightButton);
    void OnRelease(Point point, const ListRoutine& routine);
    void HoverCell(Hit hit);
    void SelectByPress(int row, bool rightButton);
    bool IsOnCheckBox(int row, Point point) const;
    void ToggleCheckBox(int row);
    void ShowStateChange(const std::function<void()>& change);
    bool FireEvent(const ListRoutine& routine, int row, int value = 0);

    ListModel model_;
    ListPainter painter_;
    bool singleSelection_ = true;
    bool hoverSelection_ = false;
    Hit toolTipCell_;
    ListRoutine onClick_, onRightClick_, onRowDown_, onCheck_;

    ListMetrics metrics_;
    int columnsWidth_ = 0;
    Point scroll_;
    ScrollBar horizontalBar_;
    ScrollBar verticalBar_;
    bool barUpdatePosted_ = false;

    Surface background_;
    Surface header_;
    ListLayout painted_;  ///< What the surface shows.
};

}  // namespace limitup
