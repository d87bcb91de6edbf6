#include <climits>

#include "ui/listview/list_fixture.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ListContent = ListTest;

TEST(ListMetrics, FollowTheFontAndTheIcons) {
    const auto metrics = [](ListViewMode mode, int headerIcon, int itemIcon) {
        return ListMetrics::From({{404, 204}, mode, false, 16.5F, headerIcon, itemIcon});
    };
    for (const auto& [icon, height] : {std::pair{0, 22}, {18, 22}, {19, 25}, {24, 30}}) {
        EXPECT_EQ(metrics(ListViewMode::Report, 0, icon).rowHeight, height);
    }
    EXPECT_EQ(metrics(ListViewMode::Report, 0, 0).body, (Rect{2, 27, 400, 175}));
    EXPECT_EQ(metrics(ListViewMode::Report, 24, 0).header.height, 30);

    const ListLayout icons(metrics(ListViewMode::Icons, 0, 32), 0, 100, {});
    EXPECT_EQ(icons.RowRect(5), (Rect{2 + 4 * 79, 27, 79, 59}));
    EXPECT_EQ(icons.RowRect(6), (Rect{2, 27 + 59, 79, 59}));
    EXPECT_EQ(icons.ScrollToShow(20), 4 * 59 - 175);
}

TEST_F(ListContent, CellsMoveWithTheirColumns) {
    Make(2);
    EXPECT_EQ(list.InsertColumn({.index = 2, .title = "new"_t, .image = 4}), 2);
    EXPECT_EQ(list.CellText(2, 2), ""_t);
    EXPECT_EQ(list.CellImage(2, 2), kNoImage);
    EXPECT_EQ(list.CellText(2, 3), "14"_t);
    EXPECT_EQ(list.ColumnWidth(2), 50);
    EXPECT_TRUE(IsUpToDate());

    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.ColumnTitle(1), "new"_t);
    EXPECT_EQ(list.ColumnImage(1), 4);
    EXPECT_EQ(list.CellText(2, 2), "14"_t);
    EXPECT_EQ(list.ItemsData(), ByteSet(104));
    EXPECT_THAT(list.ItemsData(false), IsEmpty());
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(ListContent, BadIndexesChangeNothing) {
    EXPECT_EQ(list.InsertRow(), 0);
    EXPECT_TRUE(list.IsValidIndex());
    Make(3, {.singleSelection = false});
    for (const int bad : {-1, 5, INT_MAX, INT_MIN}) {
        EXPECT_EQ(list.InsertColumn({.index = bad}), 0);
        EXPECT_EQ(list.InsertRow({.index = bad}), 0);
    }
    EXPECT_EQ(list.InsertRow({.index = 0}), 0);
    for (const int bad : {0, 4, INT_MIN}) {
        list.SetCellText(1, bad, "x"_t);
        list.SetCellText(bad, 1, "x"_t);
        list.SetColumnTitle(bad, "x"_t);
        list.SetRowTextColour(bad, 1);
        EXPECT_FALSE(list.DeleteRow(bad) || list.DeleteColumn(bad) || list.SelectRow(bad) ||
                     list.DeselectRow(bad) || list.SetItemData(bad, 1) ||
                     list.SetRowChecked(bad, true) || list.SetColumnWidth(bad, 1) ||
                     list.SetColumnImage(bad, 1) || list.SetCellImage(1, bad, 1) ||
                     list.EnsureVisible(bad) || list.CellImage(bad, 1) || list.ColumnImage(bad));
    }
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.FindText("x"_t, {.column = ListSearch::kEveryColumn}), 0);
}

TEST_F(ListContent, FindsRowsByTextAndData) {
    Make(5);
    list.SetCellText(3, 3, "xABy"_t);
    list.SetItemData(2, 9);
    list.SetItemData(4, 9);
    EXPECT_EQ(list.FindText("行4"_t), 4);
    EXPECT_EQ(list.FindText("行4"_t, {.start = 5}), 0);
    EXPECT_EQ(list.FindText("行4"_t, {.start = 0}), 0);
    EXPECT_EQ(list.FindText("行4"_t, {.column = 0}), 0);
    EXPECT_EQ(list.FindText("xaby"_t, {.column = 3}), 0);
    EXPECT_EQ(list.FindText("ab"_t, {.exact = false, .column = ListSearch::kEveryColumn}), 3);
    EXPECT_EQ(list.FindText(""_t, {.exact = false, .column = 3}), 3);
    EXPECT_EQ(list.FindText(""_t, {.start = 3, .column = 3}), 4);
    EXPECT_EQ(list.FindItemData(9), 2);
    EXPECT_EQ(list.FindItemData(9, 3), 4);
    EXPECT_EQ(list.FindItemData(9, 0), 0);

    list.Destroy();
    Make(5, {.mode = ListViewMode::List});
    EXPECT_EQ(list.FindText("14"_t, {.column = ListSearch::kEveryColumn}), 0);
}

TEST_F(ListContent, MarksStayOnTheirRowsAsOthersComeAndGo) {
    Make(6, {.singleSelection = false});
    Click(On(2));
    list.SelectRow(5);
    MoveTo(On(4));
    list.InsertRow({.index = 1, .redraw = Redraw::Yes});
    EXPECT_THAT(list.SelectedRows(), ElementsAre(3, 6));
    EXPECT_EQ(list.CurrentRow(), 3);
    MoveTo(On(1));
    EXPECT_EQ(list.RowState(5), ListRowState::Normal);

    list.DeleteRow(2);
    EXPECT_EQ(list.CurrentRow(), 2);
    list.DeleteRow(2);
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_THAT(list.SelectedRows(), ElementsAre(4));
    list.DeleteRow(1);
    MoveTo(On(1));
    EXPECT_EQ(list.RowState(1), ListRowState::Hover);
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(ListContent, IsSelectedByItsOperations) {
    Make(6);
    EXPECT_FALSE(list.SelectRow(2));
    list.SingleSelection(false);
    for (const int row : {5, 2, 5, 1}) EXPECT_TRUE(list.SelectRow(row));
    EXPECT_TRUE(list.DeselectRow(1));
    EXPECT_TRUE(list.DeselectRow(6));
    EXPECT_THAT(list.SelectedRows(), ElementsAre(5, 2));
    EXPECT_EQ(list.FindSelected(2), 2);
    EXPECT_EQ(list.FindSelected(1), std::nullopt);
    EXPECT_TRUE(IsUpToDate());

    EXPECT_EQ(list.CurrentRow(3), 3);
    EXPECT_THAT(LitRows(), ElementsAre(3));
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_TRUE(IsUpToDate());
    EXPECT_EQ(list.CurrentRow(99), 0);
    EXPECT_THAT(LitRows(), IsEmpty());
}

TEST_F(ListContent, ACopyLivesOnItsOwn) {
    Make(30, {.font = {.size = 16}});
    list.CurrentRow(2);
    const auto original = Pixels(kBounds);
    list.InsertRow();
    ListView copy(list);
    copy.DeleteRow(31);
    EXPECT_EQ(list.RowCount(), 31);
    list.Destroy();
    EXPECT_EQ(list.RowCount(), 0);

    copy.Create(window, MakeRectF(kBounds), {.font = {.size = 16}});
    Pump();
    EXPECT_TRUE(Pixels(kBounds) == original);
    const int before = copy.VerticalBar().Maximum();
    copy.InsertRow();
    Pump();
    EXPECT_GT(copy.VerticalBar().Maximum(), before);
}

}  // namespace
}  // namespace limitup
