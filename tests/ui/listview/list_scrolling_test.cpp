#include <climits>

#include "ui/listview/list_fixture.h"

namespace limitup {
namespace {

class ListScrolling : public ListTest {
protected:
    int Position() const { return list.VerticalBar().Position(); }
    int ViewBottom() const { return list.Top() + list.Layout().View().Bottom(); }
};

TEST_F(ListScrolling, EveryWayOfScrollingEqualsAFullRender) {
    for (const auto mode : {ListViewMode::Report, ListViewMode::List, ListViewMode::Icons}) {
        Make(300, {.mode = mode});
        Click(On(2, 10));
        Wheel(1);
        EXPECT_EQ(Position(), 0);
        Wheel(-2);
        EXPECT_EQ(Position(), RowHeight() * (mode == ListViewMode::Report ? 6 : 2));
        Wheel(1);
        EXPECT_TRUE(IsUpToDate());

        const ScrollBar& bar = list.VerticalBar();
        const Point thumb{bar.Left() + 5, bar.Top() + bar.ThumbOffset() + 5};
        const int before = Position();
        Drag(thumb, {thumb.x, thumb.y + 3});
        EXPECT_GT(Position(), before);
        EXPECT_EQ(list.Layout().Scroll().y, Position());
        ASSERT_TRUE(PumpUntil([&] { return bar.TransitionFrames() == 0; }));
        EXPECT_TRUE(IsUpToDate());

        list.EnsureVisible(300);
        EXPECT_EQ(Place(300).Bottom(), ViewBottom());
        EXPECT_TRUE(IsUpToDate());
        list.Destroy();
    }
}

TEST_F(ListScrolling, ChangesToTheRowsShowWhereverTheyAre) {
    Make(40);
    list.EnsureVisible(40);
    list.InsertRow({.index = 1, .redraw = Redraw::Yes});
    EXPECT_TRUE(IsUpToDate());
    list.DeleteRow(2);
    EXPECT_TRUE(IsUpToDate());
    list.SetCellText(38, 3, "changed"_t);
    list.SetRowTextColour(39, 0xFFFF0000);
    EXPECT_TRUE(IsUpToDate());
    list.DeleteRow(40);
    EXPECT_EQ(Place(39).Bottom(), ViewBottom());
    EXPECT_TRUE(IsUpToDate());
    while (list.RowCount() > 3) list.DeleteRow(1);
    EXPECT_FALSE(list.VerticalBar().Visible());
    EXPECT_TRUE(IsUpToDate());

    Append(40);
    list.EnsureVisible(43);
    list.ClearRows();
    EXPECT_TRUE(IsUpToDate());
    Append(40);
    Pump();
    EXPECT_TRUE(list.VerticalBar().Visible());
    EXPECT_EQ(list.Layout().Scroll().y, 0);
    EXPECT_EQ(Position(), 0);
}

TEST_F(ListScrolling, ARowJustBelowTheViewIsNotVisible) {
    Make(40, {.hideHeader = true});
    list.Height(5 * RowHeight() + 4);
    list.EnsureVisible(5);
    EXPECT_EQ(Position(), 0);
    list.EnsureVisible(6);
    EXPECT_EQ(Position(), RowHeight());
}

TEST_F(ListScrolling, BothBarsLeaveTheLastRowAndColumnReachable) {
    Make(40);
    const Swatches images(30, {});
    list.SetImageLists({.items = images.Handle()});
    list.SetImageLists({.first = nullptr});
    EXPECT_EQ(RowHeight(), 36);
    list.SetColumnWidth(1, 500);
    Pump();
    EXPECT_TRUE(list.HorizontalBar().Visible());
    EXPECT_EQ(list.VerticalBar().Maximum(), 40 * 36 - list.Layout().View().height);
    EXPECT_EQ(list.Layout().ContentWidth(), 660 + 12);
    EXPECT_EQ(list.HorizontalBar().Maximum(), 672 - 2 - (300 - 10));
    list.EnsureVisible(40);
    EXPECT_LE(Place(40).Bottom(), list.HorizontalBar().Top());
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(ListScrolling, TheHorizontalPositionFollowsShrinkingColumns) {
    Make(3);
    EXPECT_EQ(list.Layout().ContentWidth(), 300);
    list.SetColumnWidth(1, 400);
    Pump();
    EXPECT_EQ(list.Layout().ContentWidth(), 572);
    const Point thumb{list.HorizontalBar().Left() + 15, list.HorizontalBar().Top() + 5};
    Drag(thumb, {390, thumb.y});
    EXPECT_EQ(list.Layout().Scroll().x, 572 - 300 - 2);
    EXPECT_EQ(list.HitTest(On(1, 500)).column, 3);

    list.SetColumnWidth(1, 200);
    Pump();
    EXPECT_EQ(list.HorizontalBar().Position(), 70);
    list.DeleteColumn(1);
    EXPECT_FALSE(list.HorizontalBar().Visible());
    EXPECT_EQ(Place(1).x, kBounds.x + 2);
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(ListScrolling, AHugeListPostsOneUpdateAndIsExactAtItsEnd) {
    Make(0);
    const Swatches images(171, {});
    list.SetImageLists({.items = images.Handle()});
    Pump();
    int updates = 0;
    list.BindEvent(ListViewMessage::UpdateVerticalBar, [&](const Event&) { ++updates; });
    Append(100'000);
    // Before the bar has heard of the rows, and beyond the pixels that a float can count.
    list.EnsureVisible(99'999);
    Pump();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Position(), 99'999 * 177 - list.Layout().View().height);
    Click({100, ViewBottom() - 1});
    EXPECT_EQ(list.CurrentRow(), 99'999);
}

TEST_F(ListScrolling, AnUpdateThatCouldNotBePostedIsPostedByTheNextRow) {
    Make(3);
    const HWND gone =
        CreateWindowW(L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    // Posting to a window that no longer exists fails, as it does to a full queue.
    HostState& state = State();
    state.window = gone;
    Append(40);
    state.window = window;
    Pump();
    EXPECT_FALSE(list.VerticalBar().Visible());
    Append(1);
    Pump();
    EXPECT_TRUE(list.VerticalBar().Visible());
}

TEST_F(ListScrolling, SurvivesAbsurdSizes) {
    Make(5, {.mode = ListViewMode::Icons});
    list.Width(20);
    EXPECT_EQ(Place(2).y, Place(1).Bottom());
    list.Move({.width = 0, .height = 0});
    EXPECT_TRUE(list.EnsureVisible(5));
    list.Destroy();

    Make(5, {.hideHeader = true});
    list.SetColumnWidth(2, -70);
    EXPECT_EQ(list.HitTest(On(1, 150)).column, 3) << "A negative width takes no room.";
    list.SetColumnWidth(1, -70);
    list.SetColumnWidth(2, INT_MAX);
    list.SetColumnWidth(3, INT_MAX);
    Click(On(2));
    EXPECT_EQ(list.CurrentRow(), 2);
}

}  // namespace
}  // namespace limitup
