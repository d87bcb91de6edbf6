#include <string>

#include "ui/framework/host_state.h"
#include "ui/listview/list_fixture.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ListInput : public ListTest {
protected:
    ListInput() {
        list.SetOnRowDown(Logger("down"));
        list.SetOnClick(Logger("click"));
        list.SetOnRightClick(Logger("right"));
        list.SetOnCheck(Logger("check"));
    }

    ListRoutine Logger(const std::string& name) {
        return [this, name](const ListEvent& event) {
            log.push_back(name + std::to_string(event.row) + (event.value ? "+" : ""));
        };
    }

    void ClickWith(int key, int row) {
        const HeldKey held(key);
        Click(On(row));
    }

    /// The text of the one tooltip of this thread.
    static std::wstring ToolTipText() {
        std::wstring text(4096, L'\0');
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND candidate, LPARAM buffer) CALLBACK {
                TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE,
                                 .lpszText = reinterpret_cast<wchar_t*>(buffer)};
                SendMessageW(candidate, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
                return TRUE;
            },
            reinterpret_cast<LPARAM>(text.data()));
        return text.c_str();
    }

    std::vector<std::string> log;
};

TEST_F(ListInput, HoverAndTheToolTipFollowTheMouse) {
    Make(4);
    Click(On(1));
    MoveTo(On(2));
    EXPECT_EQ(list.RowState(2), ListRowState::Hover);
    EXPECT_EQ(ToolTipText(), L"行2");
    MoveTo(On(2, 100));
    EXPECT_EQ(ToolTipText(), L"14");
    MoveTo(On(6));
    EXPECT_EQ(list.RowState(2), ListRowState::Normal);
    EXPECT_EQ(ToolTipText(), L"");

    MoveTo(On(3));
    MoveTo({2, 2});
    EXPECT_EQ(list.RowState(3), ListRowState::Normal);
    EXPECT_THAT(LitRows(), ElementsAre(1));
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(ListInput, APressSelectsOneRowEvenAfterTheWheel) {
    Make(40);
    const Point pointer = On(2);
    Click(pointer);
    Wheel(-1);
    Press(pointer);
    Release(pointer);
    EXPECT_THAT(LitRows(), ElementsAre(5));
    RightClick(On(6));
    Drag(On(7), On(8));
    EXPECT_THAT(log, ElementsAre("down2", "click2", "down5", "click5", "down6", "right6", "down7"));
}

TEST_F(ListInput, HoverSelectionFollowsTheMouse) {
    Make(5);
    list.HoverSelection(true);
    Click(On(7));
    for (const int row : {3, 3, 4, 7}) MoveTo(On(row));
    EXPECT_THAT(log, ElementsAre("click0", "down3", "down4"));
    EXPECT_THAT(LitRows(), ElementsAre(4));
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(ListInput, ControlAndShiftBuildASelection) {
    Make(8, {.singleSelection = false});
    ClickWith(VK_SHIFT, 4);
    EXPECT_THAT(list.SelectedRows(), ElementsAre(4));
    Click(On(3));
    ClickWith(VK_CONTROL, 6);
    ClickWith(VK_CONTROL, 3);
    EXPECT_THAT(list.SelectedRows(), ElementsAre(6));
    ClickWith(VK_SHIFT, 5);
    EXPECT_THAT(list.SelectedRows(), ElementsAre(3, 4, 5));
    ClickWith(VK_SHIFT, 1);
    RightClick(On(2));
    EXPECT_THAT(list.SelectedRows(), ElementsAre(3, 2, 1));
    EXPECT_TRUE(IsUpToDate());
    RightClick(On(7));
    EXPECT_THAT(LitRows(), ElementsAre(7));

    list.CurrentRow(2);
    ClickWith(VK_CONTROL, 4);
    Click(On(5));
    EXPECT_THAT(LitRows(), ElementsAre(5));
}

TEST_F(ListInput, ACheckBoxIsHitWhereItIsDrawn) {
    Make(3, {.checkBoxes = true});
    const Swatches images(16, {});
    list.SetImageLists({.items = images.Handle()});
    list.InsertRow({.indent = 2});
    list.SetColumnWidth(2, 160);
    list.Left(30);
    Pump();
    const Point thumb{list.HorizontalBar().Left() + 15, list.HorizontalBar().Top() + 5};
    Drag(thumb, {thumb.x + 20, thumb.y});
    ASSERT_GT(list.Layout().Scroll().x, 17);

    MoveTo(On(4, 40));
    const Rect box{Place(4).x + 33, Place(4).y, 17, RowHeight()};
    const auto unchecked = Pixels(box);
    Click(On(4, 33));
    EXPECT_TRUE(list.RowChecked(4));
    EXPECT_NE(Pixels(box), unchecked);
    Click(On(4, 49));
    EXPECT_THAT(LitRows(), IsEmpty());
    list.SetRowChecked(4, true);
    EXPECT_NE(Pixels(box), unchecked);
    Click(On(4, 50));
    EXPECT_THAT(log, ElementsAre("check4+", "check4", "down4", "click4"));
}

TEST_F(ListInput, ARoutineMayTakeTheRowsAway) {
    Make(5, {.singleSelection = false});
    list.SetOnRowDown([&](const ListEvent&) { list.ClearRows(); });
    RightClick(On(3));
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.SelectedCount(), 0);
}

TEST_F(ListInput, AnyHandlerMayReleaseTheList) {
    Make(40, {.singleSelection = false, .checkBoxes = true});
    list.Visible(false);
    // Releases it at the first repaint or routine, then at the second, until it lives to the end.
    for (int fatal = 1;; ++fatal) {
        auto doomed = std::make_unique<ListView>(list);
        doomed->Create(window, MakeRectF(kBounds), {.singleSelection = false, .checkBoxes = true});
        int calls = 0;
        const auto count = [&](auto...) {
            if (++calls == fatal) doomed.reset();
            return kUnhandled;
        };
        doomed->SetOnRowDown(count);
        doomed->SetOnCheck(count);
        host.SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM) {
            return message == HostMessage::QueueRepaint ? count() : kUnhandled;
        });
        Click(On(2));
        Click(On(3, 8));
        Wheel(-1);
        if (doomed) doomed->CurrentRow(5);
        if (doomed) doomed->DeleteRow(5);
        if (doomed) doomed->InsertColumn({.width = 300});
        if (doomed) doomed->Height(150);
        if (doomed) doomed->ClearRows();
        host.SetMessageHook({});
        if (doomed) break;
        EXPECT_THAT(State().residents, testing::SizeIs(3));
    }
}

}  // namespace
}  // namespace limitup
