#include <algorithm>

#include "ui/listview/list_view.h"

namespace limitup {
namespace {

/// A field of a column, row or cell that may not exist.
template <class Record, class Field>
Field FieldOf(const Record* record, Field Record::*field) {
    return record ? record->*field : Field{};
}

/// False when there is no such record.
template <class Record, class Field>
bool Store(Record* record, Field Record::*field, Field value) {
    if (record) record->*field = std::move(value);
    return record != nullptr;
}

}  // namespace

bool ListView::IsValidIndex(std::optional<int> row, std::optional<int> column) const {
    return (!row || model_.Row(*row)) && (!column || model_.Column(*column));
}

int ListView::InsertColumn(const ListColumnOptions& column) {
    const int index = model_.InsertColumn(column);
    if (index == 0) return 0;
    FollowColumnWidths();
    SendEvent(ListViewMessage::ColumnsChanged, 0, 1);
    return index;
}

bool ListView::DeleteColumn(int column) {
    if (!model_.DeleteColumn(column)) return false;
    FollowColumnWidths();
    SendEvent(ListViewMessage::ColumnsChanged, 0, 1);
    return true;
}

TextValue ListView::ColumnTitle(int column) const {
    return FieldOf(model_.Column(column), &ListColumn::title);
}

void ListView::SetColumnTitle(int column, const TextValue& title) {
    if (Store(model_.Column(column), &ListColumn::title, title)) {
        SendEvent(ListViewMessage::ColumnsChanged);
    }
}

int ListView::ColumnWidth(int column) const {
    return FieldOf(model_.Column(column), &ListColumn::width);
}

bool ListView::SetColumnWidth(int column, int width) {
    if (!Store(model_.Column(column), &ListColumn::width, width)) return false;
    FollowColumnWidths();
    PostEvent(ListViewMessage::ColumnsChanged, 0, 1);
    return true;
}

int ListView::ColumnImage(int column) const {
    return FieldOf(model_.Column(column), &ListColumn::image);
}

bool ListView::SetColumnImage(int column, int image) {
    if (!Store(model_.Column(column), &ListColumn::image, image)) return false;
    SendEvent(ListViewMessage::ColumnsChanged);
    return true;
}

void ListView::FollowColumnWidths() {
    columnsWidth_ = model_.ColumnsWidth();
    painter_.ForgetRows();
}

int ListView::InsertRow(const ListRowOptions& row) {
    const int index = model_.InsertRow(row, painter_.Options().textColour);
    if (index == 0) return 0;
    PostBarUpdate();
    // A row above the view moves all that are in it.
    if (row.redraw == Redraw::Yes && index <= Layout().VisibleRows().last) {
        SendRowChange(RowChange::Inserted, index);
    }
    return index;
}

bool ListView::DeleteRow(int row) {
    if (!model_.DeleteRow(row)) return false;
    const ControlHandle self = Handle();
    SendEvent(ListViewMessage::UpdateVerticalBar);
    if (IsLive(self)) SendRowChange(RowChange::Removed, row);
    return true;
}

void ListView::ClearRows() {
    model_.ClearRows();
    scroll_ = {};
    SendEvent(ListViewMessage::RowsCleared);
}

TextValue ListView::CellText(int row, int column) const {
    return FieldOf(model_.Cell(row, column), &ListCell::text);
}

void ListView::SetCellText(int row, int column, TextValue text, Redraw redraw) {
    if (Store(model_.EditCell(row, column), &ListCell::text, std::move(text))) ShowRow(row, redraw);
}

int ListView::CellImage(int row, int column) const {
    return FieldOf(model_.Cell(row, column), &ListCell::image);
}

bool ListView::SetCellImage(int row, int column, int image, Redraw redraw) {
    if (!Store(model_.EditCell(row, column), &ListCell::image, image)) return false;
    ShowRow(row, redraw);
    return true;
}

void ListView::SetRowTextColour(int row, ArgbColour colour, Redraw redraw) {
    if (Store(model_.Row(row), &ListRow::textColour, colour)) ShowRow(row, redraw);
}

int ListView::ItemData(int row) const {
    return FieldOf(model_.Row(row), &ListRow::itemData);
}

bool ListView::SetItemData(int row, int value) {
    return Store(model_.Row(row), &ListRow::itemData, value);
}

bool ListView::RowChecked(int row) const {
    return FieldOf(model_.Row(row), &ListRow::checked);
}

bool ListView::SetRowChecked(int row, bool checked) {
    const bool changes = checked != RowChecked(row);
    if (!Store(model_.Row(row), &ListRow::checked, checked)) return false;
    if (changes) SendRowChange(RowChange::Content, row);
    return checked;
}

ByteSet ListView::ItemsData(std::optional<bool> flag) const {
    constexpr std::size_t kFirstCellBytes = 36;
    constexpr std::size_t kFurtherCellBytes = 8;
    if (flag || metrics_.mode != ListViewMode::Report || ColumnCount() == 0) return {};
    return ByteSet((kFirstCellBytes + kFurtherCellBytes * (ColumnCount() - 1)) * RowCount());
}

int ListView::FindText(const TextValue& text, ListSearch search) const {
    if (search.column == ListSearch::kEveryColumn && metrics_.mode != ListViewMode::Report) {
        search.column = 1;
    }
    return model_.FindText(text, search);
}

int ListView::CurrentRow(int row) {
    const int current = IsValidIndex(row) ? row : 0;
    SendStateChange([&] {
        model_.ClearSelection();
        model_.MoveCurrent(current);
    });
    return current;
}

bool ListView::SelectRow(int row) {
    if (singleSelection_ || !IsValidIndex(row)) return false;
    SendStateChange([&] { model_.Select(row); });
    return true;
}

bool ListView::DeselectRow(int row) {
    if (!IsValidIndex(row)) return false;
    SendStateChange([&] { model_.Deselect(row); });
    return true;
}

std::optional<int> ListView::FindSelected(int row) const {
    const auto& selection = model_.Selection();
    const auto found = std::ranges::find(selection, row);
    if (found == selection.end()) return {};
    return static_cast<int>(found - selection.begin()) + 1;
}

void ListView::ShowRow(int row, Redraw redraw) {
    if (redraw == Redraw::Yes && Layout().VisibleRows().Contains(row)) {
        SendRowChange(RowChange::Content, row);
    }
}

bool ListView::SendRowChange(RowChange change, int row) {
    const ControlHandle self = Handle();
    SendEvent(ListViewMessage::RowsChanged, static_cast<WPARAM>(change), row);
    return IsLive(self);
}

void ListView::SendStateChange(const std::function<void()>& change) {
    for (const int row : RowsAffectedBy(change)) {
        if (!SendRowChange(RowChange::Content, row)) return;
    }
}

std::vector<int> ListView::RowsAffectedBy(const std::function<void()>& change) {
    const RowRange visible = Layout().VisibleRows();
    std::vector<ListRowState> before;
    for (int row = visible.first; row <= visible.last; ++row) before.push_back(RowState(row));
    change();
    std::vector<int> affected;
    for (int row = visible.first; row <= visible.last; ++row) {
        if (RowState(row) != before[row - visible.first]) affected.push_back(row);
    }
    return affected;
}

}  // namespace limitup
