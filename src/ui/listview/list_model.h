#pragma once

#include <cstdint>

#include "runtime/value_array.h"
#include "ui/listview/list_options.h"

namespace limitup {

struct ListColumn {
    TextValue title;
    Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
    int width = 0;
    int image = kNoImage;
};

struct ListCell {
    TextValue text;
    int image = kNoImage;
};

struct ListRow {
    ValueArray<ListCell> cells;  ///< One for each column.
    /// No two rows have the same, and it changes with the cells: what was drawn for it stays true.
    std::uint64_t revision = 0;
    ListRowState state = ListRowState::Normal;
    int itemData = 0;
    int indent = 0;
    ArgbColour textColour = kNoColour;
    bool checked = false;
    bool inSelection = false;
};

/// The content of a list view, and which of its rows are current, hovered and selected. Those
/// marks stay on their rows as others come and go. It draws nothing and calls nobody.
///
/// Indexes start at 1, and 0 means none. A bad one changes nothing, and finds null.
class ListModel {
public:
    const ValueArray<ListColumn>& Columns() const { return columns_; }
    const ListColumn* Column(int column) const;
    ListColumn* Column(int column);
    /// The room that all columns take, in pixels.
    int ColumnsWidth() const;
    /// The column at a distance from the first one's left edge; the first when there is none.
    int ColumnAt(int x) const;
    int InsertColumn(const ListColumnOptions& options);
    bool DeleteColumn(int column);

    int RowCount() const { return rows_.Size(); }
    const ListRow* Row(int row) const { return rows_.Has(row) ? &rows_[row] : nullptr; }
    ListRow* Row(int row) { return rows_.Has(row) ? &rows_[row] : nullptr; }
    const ListCell* Cell(int row, int column) const;
    /// Gives the row a new revision.
    ListCell* EditCell(int row, int column);
    int InsertRow(const ListRowOptions& options, ArgbColour defaultTextColour);
    bool DeleteRow(int row);
    void ClearRows();

    int FindText(const TextValue& text, const ListSearch& search) const;
    int FindItemData(int value, int start) const;

    ListRowState State(int row) const;
    void State(int row, ListRowState state);
    bool IsSelected(int row) const { return State(row) == ListRowState::Selected; }

    int HoverRow() const { return hover_; }
    /// A selected row keeps its look, and stays the hover row until the mouse finds another.
    void Hover(int row);

    int CurrentRow() const { return current_; }
    /// Selects the row in place of the current one, without touching the selection.
    void MoveCurrent(int row);

    /// The rows of a multiple selection, in the order in which they joined it.
    const ValueArray<int>& Selection() const { return selection_; }
    void Select(int row);
    void Deselect(int row);
    void ClearSelection();

    // What a press on a row does to a multiple selection.
    void SelectAlone(int row);
    void Toggle(int row);
    /// From the current row, which stays, to this one.
    void SelectRange(int row);
    void Anchor(int row) { current_ = row; }

private:
    /// Follows the rows from `first` on, which have moved by `distance`.
    void ShiftMarks(int first, int distance);

    ValueArray<ListColumn> columns_;
    ValueArray<ListRow> rows_;
    ValueArray<int> selection_;
    int current_ = 0;
    int hover_ = 0;
    std::uint64_t lastRevision_ = 0;
};

}  // namespace limitup
