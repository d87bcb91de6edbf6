#include "ui/listview/list_model.h"

#include <algorithm>
#include <utility>

#include "runtime/text_operations.h"
#include "ui/listview/list_layout.h"

namespace limitup {

const ListColumn* ListModel::Column(int column) const {
    return columns_.Has(column) ? &columns_[column] : nullptr;
}

ListColumn* ListModel::Column(int column) {
    return columns_.Has(column) ? &columns_[column] : nullptr;
}

int ListModel::ColumnsWidth() const {
    int right = 0;
    for (const ListColumn& column : columns_) right = ColumnEnd(right, column.width);
    return right;
}

int ListModel::ColumnAt(int x) const {
    int right = 0;
    for (int column = 1; column <= columns_.Size(); ++column) {
        right = ColumnEnd(right, columns_[column].width);
        if (x <= right) return column;
    }
    return 1;
}

int ListModel::InsertColumn(const ListColumnOptions& options) {
    const int index = options.index == 0 ? columns_.Size() + 1 : options.index;
    if (index < 1 || index > columns_.Size() + 1) return 0;
    const auto alignment = columns_.IsEmpty() ? Gdiplus::StringAlignmentNear : options.alignment;
    columns_.Insert(index, {options.title, alignment, options.width, options.image});
    for (ListRow& row : rows_) row.cells.Insert(index, {});
    return index;
}

bool ListModel::DeleteColumn(int column) {
    if (!columns_.Has(column)) return false;
    columns_.Remove(column);
    for (ListRow& row : rows_) row.cells.Remove(column);
    return true;
}

const ListCell* ListModel::Cell(int row, int column) const {
    return rows_.Has(row) && columns_.Has(column) ? &rows_[row].cells[column] : nullptr;
}

ListCell* ListModel::EditCell(int row, int column) {
    if (!Cell(row, column)) return nullptr;
    rows_[row].revision = ++lastRevision_;
    return &rows_[row].cells[column];
}

int ListModel::InsertRow(const ListRowOptions& options, ArgbColour defaultTextColour) {
    const int index = options.index.value_or(RowCount() + 1);
    if (columns_.IsEmpty() || index < 1 || index > RowCount() + 1) return 0;
    ListRow row{.revision = ++lastRevision_,
                .itemData = options.itemData,
                .indent = options.indent,
                .textColour = options.textColour.value_or(defaultTextColour)};
    row.cells.Redefine(columns_.Size());
    row.cells[1] = {options.text, options.image};
    if (index <= RowCount()) ShiftMarks(index, 1);
    rows_.Insert(index, std::move(row));
    return index;
}

bool ListModel::DeleteRow(int row) {
    if (!rows_.Has(row)) return false;
    Deselect(row);
    if (current_ == row) current_ = 0;
    if (hover_ == row) hover_ = 0;
    rows_.Remove(row);
    ShiftMarks(row + 1, -1);
    return true;
}

void ListModel::ClearRows() {
    rows_.Clear();
    selection_.Clear();
    current_ = hover_ = 0;
}

void ListModel::ShiftMarks(int first, int distance) {
    const auto shift = [=](int& row) {
        if (row >= first) row += distance;
    };
    std::ranges::for_each(selection_, shift);
    shift(current_);
    shift(hover_);
}

int ListModel::FindText(const TextValue& text, const ListSearch& search) const {
    const bool everyColumn = search.column == ListSearch::kEveryColumn;
    if (!everyColumn && !columns_.Has(search.column)) return 0;
    const auto matches = [&](const ListCell& cell) {
        return search.exact
                   ? cell.text == text
                   : limitup::FindText(cell.text, text, 1, /*ignoreCase=*/true) != kNotFound;
    };
    for (int row = search.start; rows_.Has(row); ++row) {
        const auto& cells = rows_[row].cells;
        if (everyColumn ? std::ranges::any_of(cells, matches) : matches(cells[search.column])) {
            return row;
        }
    }
    return 0;
}

int ListModel::FindItemData(int value, int start) const {
    for (int row = start; rows_.Has(row); ++row) {
        if (rows_[row].itemData == value) return row;
    }
    return 0;
}

ListRowState ListModel::State(int row) const {
    return rows_.Has(row) ? rows_[row].state : ListRowState::Normal;
}

void ListModel::State(int row, ListRowState state) {
    if (rows_.Has(row)) rows_[row].state = state;
}

void ListModel::Hover(int row) {
    if (row == hover_ || (row == 0 && IsSelected(hover_))) return;
    if (!IsSelected(hover_)) State(hover_, ListRowState::Normal);
    if (!IsSelected(row)) State(row, ListRowState::Hover);
    hover_ = row;
}

void ListModel::MoveCurrent(int row) {
    State(current_, ListRowState::Normal);
    current_ = rows_.Has(row) ? row : 0;
    State(current_, ListRowState::Selected);
}

void ListModel::Select(int row) {
    if (!rows_.Has(row)) return;
    rows_[row].state = ListRowState::Selected;
    if (!std::exchange(rows_[row].inSelection, true)) selection_.Append(row);
}

void ListModel::Deselect(int row) {
    if (!rows_.Has(row) || !std::exchange(rows_[row].inSelection, false)) return;
    rows_[row].state = ListRowState::Normal;
    const auto before = std::ranges::find(selection_, row) - selection_.begin();
    selection_.Remove(static_cast<int>(before) + 1);
}

void ListModel::ClearSelection() {
    for (const int row : selection_) {
        rows_[row].state = ListRowState::Normal;
        rows_[row].inSelection = false;
    }
    selection_.Clear();
}

void ListModel::SelectAlone(int row) {
    ClearSelection();
    MoveCurrent(row);
    Select(row);
}

void ListModel::Toggle(int row) {
    // A row that is selected only by being current would otherwise stay lit for good.
    if (IsSelected(current_)) Select(current_);
    if (IsSelected(row)) {
        Deselect(row);
        State(row, ListRowState::Normal);
    } else {
        Select(row);
    }
    current_ = row;
}

void ListModel::SelectRange(int row) {
    ClearSelection();
    const int anchor = current_ != 0 ? current_ : row;
    const int step = anchor > row ? -1 : 1;
    for (int next = anchor; next != row + step; next += step) Select(next);
}

}  // namespace limitup
