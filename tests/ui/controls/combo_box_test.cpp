/*
 * Drives a `ComboBox` in a host window with simulated mouse and keys. The open list runs a message
 * loop of its own inside the click that opens it, so what the user does there is queued by
 * `WhenOpen` beforehand and has finished when `DropDown` returns. The routines set by `Create`
 * write to `log`: "(" for opening, ")" for closing and the index for a pick, so one string shows
 * both what was called and in which order.
 */
#include "ui/controls/combo_box.h"

#include <memory>

#include "runtime/text_operations.h"
#include "support/host_fixture.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"
#include "ui/listview/list_view.h"

namespace limitup {
namespace {

constexpr RectF kBounds{40, 12, 100, 24};
constexpr Point kOnText{60, 24};
// The box ends at x = 140, so this is 12 pixels inside its right edge.
constexpr Point kOnArrow{128, 24};

// Null while no list is open, which the tests use to check that it has closed.
HWND OpenList() {
    return FindWindowW(Kv_DirectUI, L"Kv_DirectUI_Combox");
}

/// The user of the open list.
struct ListUser : WindowDriver {
    ListUser() : WindowDriver(OpenList()) {}

    ListView& List() const { return *Resolve<ListView>(State().topLevel.at(0)); }
    /// Nothing for a row that is out of view.
    std::optional<Point> SpotOn(int row) const {
        // Tries the rows pixel by pixel from the top and aims 5 pixels below the first hit, away
        // from the row's edge.
        for (Point spot{60, 0}; spot.y < WindowSize(window).height; ++spot.y) {
            if (List().HitTest(spot).row == row) return Point{spot.x, spot.y + 5};
        }
        return {};
    }
    // A row out of view makes `value` throw, so the test fails instead of clicking somewhere else.
    void Pick(int row) const { Click(SpotOn(row).value()); }
};

class ComboBoxTest : public HostTest {
protected:
    ComboBoxTest() { Open(); }

    /// With the items "第1项" and so on.
    void Create(int count, ComboBoxOptions options = {}) {
        for (int i = 1; i <= count; ++i) options.items.Append("第"_t + ToText(i) + "项"_t);
        // Lets a test call this several times, each time with a fresh control and the logging
        // routines set anew. Routines of its own must therefore be set afterwards.
        combo->Destroy();
        combo->Create(window, kBounds, options);
        combo->SetOnDropDown([this] { log += "("; });
        combo->SetOnCloseUp([this] { log += ")"; });
        combo->SetOnSelect([this](int index) { log += std::to_string(index); });
    }

    /// The user acts inside the list's own loop when it next opens, and then dismisses it.
    static void WhenOpen(std::function<void(const ListUser&)> act) {
        RunFromLoop([act] {
            // The list may not be there yet when this runs; it then queues itself again.
            if (!OpenList()) return WhenOpen(act);
            act(ListUser());
            PostClose(OpenList());
        });
    }

    void DropDown(std::function<void(const ListUser&)> act) {
        // Has to be queued before the click, which does not return until the list has closed.
        WhenOpen(std::move(act));
        Click(kOnArrow);
    }

    Rect ListBounds() {
        Rect bounds;
        DropDown([&](const ListUser& user) { bounds = WindowBounds(user.window); });
        return bounds;
    }

    EditBox& Edit() const { return *Resolve<EditBox>(combo->EditControl()); }
    std::vector<std::uint32_t> Look() const { return Pixels(Truncated(kBounds)); }

    std::unique_ptr<ComboBox> combo = std::make_unique<ComboBox>();
    std::string log;
};

TEST_F(ComboBoxTest, ShowsTheCurrentItemAndIgnoresBadIndexes) {
    Create(3, {.itemData = {7}});
    // Indexes count from 1. Only the first item was given data, and the others report 0.
    EXPECT_EQ(combo->GetItemData(1), 7);
    EXPECT_EQ(combo->GetItemData(3), 0);
    const auto first = Look();
    combo->CurrentIndex(3);
    EXPECT_FALSE(Look() == first);
    for (const int bad : {0, 5}) {
        combo->CurrentIndex(bad);
        combo->InsertItem(bad, "x"_t);
        EXPECT_FALSE(combo->DeleteItem(bad) || combo->SetItemText(bad, "x"_t) ||
                     combo->SetItemData(bad, 1));
        EXPECT_EQ(combo->GetItemText(bad), TextValue());
    }
    EXPECT_EQ(combo->ItemCount(), 3);
    EXPECT_EQ(combo->Text(), "第3项"_t);
    // With the same text as the first item the box must look as it did at the start, which shows
    // that the change was repainted.
    combo->SetItemText(3, "第1项"_t);
    EXPECT_TRUE(Look() == first);
    combo->ClearItems();
    EXPECT_EQ(combo->Text(), TextValue());
    // Clearing empties the text but leaves the index at 3, though no item has it any more.
    EXPECT_EQ(combo->CurrentIndex(), 3);
    EXPECT_EQ(log, "");
}

TEST_F(ComboBoxTest, TheCurrentIndexStaysOnItsItemUntilThatIsDeleted) {
    Create(3, {.index = 2, .itemData = {10, 20, 30}});
    const auto current = [&] {
        EXPECT_EQ(combo->Text(), combo->GetItemText(combo->CurrentIndex()));
        return std::pair(combo->CurrentIndex(), combo->GetItemData(combo->CurrentIndex()));
    };
    // In terms of the item data, 10 20 30 becomes 10 15 20 25 30 and the current item 20 moves
    // from index 2 to 3. Deleting 10 and 30 leaves 15 20 25 and takes it back to 2.
    combo->InsertItem(2, "前"_t, 15);
    combo->InsertItem(4, "后"_t, 25);
    EXPECT_EQ(current(), std::pair(3, 20));
    combo->DeleteItem(1);
    combo->DeleteItem(4);
    EXPECT_EQ(current(), std::pair(2, 20));
    // Deleting the current item 20 selects the one before it, 15. When 15 goes there is none
    // before, so 25 moves up to index 1. The index stays 1 even for the empty list, whose data
    // reads 0.
    for (const int successor : {15, 25, 0}) {
        combo->DeleteItem(combo->CurrentIndex());
        EXPECT_EQ(current(), std::pair(1, successor));
    }
    combo->AddItem("新"_t);
    EXPECT_EQ(combo->CurrentIndex(), 1);
}

TEST_F(ComboBoxTest, AClickOnARowPicksItAndEscOrDeactivationPicksNothing) {
    Create(5);
    DropDown([](const ListUser& user) { user.Pick(3); });
    WhenOpen([](const ListUser& user) { user.Pick(3); });
    Key(VK_SPACE);
    WhenOpen([](const ListUser& user) {
        // The pointer rests on another row, so Esc must not take the row below it for a pick.
        user.MoveTo(*user.SpotOn(5));
        user.Key(VK_ESCAPE);
        EXPECT_FALSE(OpenList());
    });
    Key(VK_RETURN);
    DropDown([&](const ListUser&) {
        // As in a real click on the combo box, whose press comes before the list's WM_CLOSE.
        SetForegroundWindow(window);
        Press(kOnArrow);
        EXPECT_FALSE(OpenList());
    });
    // Four openings: by arrow and Space with a pick each, then Return and the arrow without one.
    // The list closes before the pick is reported, and picking the current item again is reported
    // as well.
    EXPECT_EQ(log, "()3()3()()");
    EXPECT_EQ(combo->CurrentIndex(), 3);
    EXPECT_EQ(combo->Text(), "第3项"_t);
    EXPECT_FALSE(GetCapture() || State().pressCaptured);
}

TEST_F(ComboBoxTest, TheListIsAsHighAsItsItemsAndOpensUpwardWhereTheWorkAreaEnds) {
    const Rect frame = WindowBounds(window);
    // Seven items and none at all both give 130 pixels, five give 101. The list starts at the
    // box's lower edge, 12 + 24 = 36.
    for (const auto& [count, height] : {std::pair(0, 130), {7, 130}, {5, 101}}) {
        Create(count);
        EXPECT_EQ(ListBounds(), (Rect{frame.x + 40, frame.y + 36, 100, height}));
    }

    // A taskbar along the top makes the work area's height less than its bottom edge.
    RECT whole = RectFToRect(MakeRectF(WorkArea()));
    // This setting belongs to the whole system, so the last line of the test puts the old area
    // back.
    RECT lowered{whole.left, whole.top + 200, whole.right, whole.bottom};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &lowered, 0);
    EXPECT_EQ(WorkArea().y, lowered.top);
    // The last round left five items, a list of 101 pixels. With the window's top here the list
    // ends exactly at the bottom of the work area and still opens downward; one pixel lower it
    // must open above the box, at 12 - 101 = -89 from the window's top.
    const int lowest = whole.bottom - 101 - 36;
    for (const auto& [top, listTop] : {std::pair(lowest, 36), {lowest + 1, 12 - 101}}) {
        SetWindowPos(window, nullptr, frame.x, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(ListBounds().y, top + listTop);
    }
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &whole, 0);
}

TEST_F(ComboBoxTest, TheListOpensWithTheCurrentTextSelectedAndInView) {
    Create(20, {.index = 15});
    DropDown([](const ListUser& user) {
        EXPECT_EQ(user.List().CurrentRow(), 15);
        // `SpotOn` finds the row only if the list has scrolled to it, and the selection shows as a
        // clearly blue background.
        const ColourChannels row = SplitArgb(user.Pixel(user.SpotOn(15).value()));
        EXPECT_GT(row.blue, row.red + 100);
    });
    // This text belongs to no item, so the list has no current row.
    combo->Text("其他"_t);
    DropDown([](const ListUser& user) { EXPECT_EQ(user.List().CurrentRow(), 0); });
}

TEST_F(ComboBoxTest, APickOfAnItemThatIsGoneMeanwhileIsDropped) {
    Create(3);
    DropDown([&](const ListUser& user) {
        // The open list still shows the third row after its item is gone. The click closes the
        // list, but no index is logged and the current one stays 1.
        combo->DeleteItem(3);
        user.Pick(3);
    });
    EXPECT_EQ(log, "()");
    EXPECT_EQ(combo->CurrentIndex(), 1);
}

TEST_F(ComboBoxTest, AnyRoutineMayReleaseItAndACopyWorksByItself) {
    Create(3, {.editable = true});
    const ComboBox source = *combo;
    // Destroys the combo box from inside its own routine, so it must not touch its members once
    // the routine returns. The open parameter list fits routines with and without an index.
    const auto release = [&](auto...) { combo.reset(); };
    const std::function<void()> preparations[] = {[&] { combo->SetOnCloseUp(release); },
                                                  [&] { combo->SetOnSelect(release); }};
    // Starts from the copy each time, since the previous round destroyed the object. `Create` sets
    // the logging routines, so the preparation comes after it.
    const auto recreate = [&] {
        combo = std::make_unique<ComboBox>(source);
        Create(3, {.editable = true});
    };
    for (const auto& prepare : preparations) {
        recreate();
        prepare();
        DropDown([](const ListUser& user) { user.Pick(2); });
        EXPECT_FALSE(combo);
    }
    recreate();
    combo->SetOnDropDown(release);
    Click(kOnArrow);
    EXPECT_FALSE(combo);
}

TEST_F(ComboBoxTest, TheListEndsWithItsOwnerOrTheProgram) {
    Create(3);
    // The quit message arrives while the list is opening. The list's loop has to end and leave the
    // message, with its code 7, for the loop outside; taking it out here also keeps it from ending
    // a later loop.
    combo->SetOnDropDown([] { PostQuitMessage(7); });
    combo->SendEvent(WM_LBUTTONDOWN);
    EXPECT_FALSE(OpenList());
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);

    Create(3);
    DropDown([&](const ListUser&) {
        // Destroying the owner takes the open list with it, and the combo box inside is no longer
        // created either.
        DestroyWindow(window);
        EXPECT_FALSE(OpenList());
    });
    EXPECT_FALSE(combo->IsCreated());
}

TEST_F(ComboBoxTest, AnEditableOneFollowsTypingUntilItGetsAChangeRoutine) {
    Create(3, {.editable = true, .visible = false});
    combo->Visible(true);
    combo->Text({});
    Click(kOnText);
    EXPECT_TRUE(combo->HasFocus());
    Type(L"ab");
    EXPECT_EQ(combo->Text(), "ab"_t);
    DropDown([](const ListUser& user) { user.Pick(2); });
    Type(L"c");
    EXPECT_EQ(combo->Text(), "第2项c"_t);

    // Without a change routine typing goes straight into `Text`. With one, the routine is told and
    // the combo box keeps "第2项c", while the edit box already holds the "d".
    combo->SetOnEditChange([&](auto...) { log += '!'; });
    Type(L"d");
    EXPECT_EQ(log, "()2!");
    EXPECT_EQ(combo->Text(), "第2项c"_t);
    EXPECT_EQ(Edit().Text(), "第2项cd"_t);
}

TEST_F(ComboBoxTest, ItsEditBoxIsResizedFadedDisabledAndEnabledAlongWithIt) {
    Create(3, {.editable = true});
    combo->Move({.x = 10, .width = 200});
    // The move leaves y = 12 and the height of 24 alone. The edit box sits 2 pixels in from the
    // left and 4 from the top, and is 24 narrower and 8 lower than the box: 200 - 24 = 176 by 24 -
    // 8 = 16.
    EXPECT_EQ(Edit().Bounds(), (RectF{12, 16, 176, 16}));
    combo->Opacity(100);
    EXPECT_EQ(Edit().Opacity(), 100);
    for (const bool disabled : {true, false}) {
        combo->Disabled(disabled);
        Pump();
        EXPECT_EQ(Edit().Disabled(), disabled);
    }
}

}  // namespace
}  // namespace limitup
