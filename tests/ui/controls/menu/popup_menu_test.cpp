#include "ui/controls/menu/popup_menu.h"

#include <memory>

#include "resources/pictures.h"
#include "support/host_fixture.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::Not;

constexpr Point kPlace{300, 200};
constexpr ArgbColour kBlue = 0xFF0000FF;

/// The user of one menu window. Rows count from 1.
struct MenuUser : WindowDriver {
    using WindowDriver::WindowDriver;

    Rect Row(int row) const { return Truncated(StateOf(State().topLevel.at(row - 1))->bounds); }
    /// Right of any text and left of the arrow.
    Point SpotOn(int row) const { return {Row(row).Right() - 12, Row(row).y + 2}; }
    /// Sub-menu tracking asks where the real pointer is, so that goes along.
    void Hover(int row) const {
        const Rect frame = WindowBounds(window);
        SetCursorPos(frame.x + SpotOn(row).x, frame.y + SpotOn(row).y);
        MoveTo(SpotOn(row));
    }
};

class PopupMenuTest : public HostTest {
protected:
    PopupMenuTest() { Open(); }

    /// The user acts inside the menu's own loop when it next opens, and then dismisses it.
    static void WhenOpen(PopupMenu& target, std::function<void(const MenuUser&)> act) {
        target.SetOnPopup([act](HWND popup, bool) { ActOnceShown(popup, act); });
    }

    static void ActOnceShown(HWND popup, std::function<void(const MenuUser&)> act) {
        RunFromLoop([=] {
            const HostState* state = Resolve(HostOf(popup));
            ASSERT_TRUE(state) << "The menu closed by itself.";
            if (GetActiveWindow() != popup || state->IsPaintingSuspended()) {
                return ActOnceShown(popup, act);
            }
            act(MenuUser(popup));
            PostClose(IsWindow(popup) ? popup : nullptr);
        });
    }

    Rect BoundsWhenOpenedAt(Point position) {
        Rect bounds;
        WhenOpen(menu, [&](const MenuUser& user) { bounds = WindowBounds(user.window); });
        menu.Popup(window, position);
        return bounds;
    }

    MenuRoutine Logs(char entry) {
        return [this, entry] { log += entry; };
    }

    void AddSubMenu(const PopupMenu& sub) {
        menu.AddItem("更多(&M)"_t, {.kind = MenuItemKind::SubMenu, .action = sub.Handle()});
    }

    PopupMenu menu;
    std::string log;
};

TEST_F(PopupMenuTest, EditsItemsByIndexAndIgnoresBadIndexes) {
    menu.AddItem("一"_t);
    menu.AddItem("二"_t, {.icon = {1, 2}, .state = MenuItemState::Checked});
    const PopupMenu copy = menu;
    for (const int bad : {0, 3}) {
        menu.ItemText(bad, "x"_t);
        menu.ItemState(bad, MenuItemState::Hidden);
        menu.ItemIcon(bad, ByteSet{9});
        EXPECT_FALSE(menu.DeleteItem(bad));
        EXPECT_EQ(menu.ItemText(bad), TextValue());
        EXPECT_EQ(menu.ItemState(bad), MenuItemState::Normal);
    }
    EXPECT_TRUE(menu.DeleteItem(1));
    EXPECT_EQ(menu.ItemState(1), MenuItemState::Checked);
    EXPECT_THAT(menu.ItemIcon(1), ElementsAre(1, 2));
    menu.ItemText(1, "三"_t);
    EXPECT_EQ(menu.ItemTextBytes(1), L"三");
    menu.ClearItems();
    EXPECT_FALSE(menu.IsValidIndex(1));
    EXPECT_EQ(copy.ItemText(2), "二"_t);
    EXPECT_EQ(copy.Handle().lock().get(), &copy);
}

TEST_F(PopupMenuTest, FitsItsLongestVisibleTextUnlessTheWidthIsFixed) {
    SIZE extent{};
    GetTextExtentPoint32W(WindowDc(nullptr).Get(), L"WWWWWW", 6, &extent);
    menu.AddItem("a"_t);
    menu.AddItem("the longest text of them all"_t, {.state = MenuItemState::Hidden});
    menu.AddSeparator();
    menu.AddItem("WWWWWW"_t);
    EXPECT_EQ(BoundsWhenOpenedAt({100, 0}), (Rect{100, 0, extent.cx + 50, 63}));

    AddSubMenu(menu);
    menu.ItemText(5, "b"_t);
    EXPECT_EQ(BoundsWhenOpenedAt(kPlace).width, extent.cx + 65);

    menu.SetFixedWidth(30);
    WhenOpen(menu, [](const MenuUser& user) {
        EXPECT_THAT((std::vector{user.Row(1), user.Row(2), user.Row(3)}),
                    ElementsAre(Rect{8, 8, 34, 22}, Rect{33, 30, 10, 3}, Rect{8, 33, 34, 22}));
    });
    menu.Popup(window, kPlace);
}

TEST_F(PopupMenuTest, ShowsAChineseTextWholeWhateverTheScreensFontIs) {
    menu.AddItem("全部选择(&A)"_t);
    menu.AddItem("全部选择(&A]"_t);
    WhenOpen(menu, [](const MenuUser& user) {
        const auto look = [&](int row) {
            return StateOf(user.State().topLevel.at(row - 1))->surface.Pixels();
        };
        EXPECT_GT(ChannelDistance(look(1), look(2)), 0);
    });
    menu.Popup(window, kPlace);
}

TEST_F(PopupMenuTest, OpensAtTheCursorOnTheSideThatHasRoom) {
    menu.AddItem("a"_t);
    menu.SetFixedWidth(100);
    SetCursorPos(500, 400);
    EXPECT_EQ(BoundsWhenOpenedAt({}), (Rect{500, 400, 100, 38}));
    const Point corner{WorkArea().Right() - 20, WorkArea().Bottom() - 20};
    SetCursorPos(corner.x, corner.y);
    EXPECT_EQ(BoundsWhenOpenedAt({}), (Rect{corner.x - 100, corner.y - 33, 100, 38}));
}

TEST_F(PopupMenuTest, SendsACommandToTheControlThatWasUnderTheCursor) {
    ControlBase target;
    target.Create(window, {10, 10, 50, 50}, ControlType::None, {.visible = true});
    std::vector<std::pair<WPARAM, ControlHandle>> commands;
    target.BindEvent(WM_COMMAND, [&](const Event& event) {
        commands.emplace_back(event.wParam, event.OtherControl());
    });
    SetCursorPos(WindowBounds(window).x + 20, WindowBounds(window).y + 20);
    menu.AddCommand("剪切(&T)"_t, 88);
    WhenOpen(menu, [](const MenuUser& user) {
        user.Click(user.SpotOn(1));
        EXPECT_FALSE(IsWindow(user.window));
    });
    menu.Popup(window, kPlace);
    EXPECT_THAT(commands, ElementsAre(std::pair(WPARAM{88}, target.Handle())));
    EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(PopupMenuTest, OnlyAnEnabledCommandAnswersAClickOrItsAccessKey) {
    menu.AddItem("&Off"_t, {.state = MenuItemState::Disabled, .action = Logs('o')});
    menu.AddItem({}, {.kind = MenuItemKind::Separator, .action = Logs('-')});
    menu.AddItem("粘贴(&P)"_t, {.action = Logs('p')});
    WhenOpen(menu, [](const MenuUser& user) {
        user.Click(user.SpotOn(1));
        user.Click(user.SpotOn(2));
        user.Key('O');
        user.Key('P');
        EXPECT_FALSE(IsWindow(user.window));
    });
    menu.Popup(nullptr, kPlace);
    EXPECT_EQ(log, "p");
}

TEST_F(PopupMenuTest, PaintsTheHotRowAndPutsTheCheckMarkInTheIconsPlace) {
    const ByteSet icon(pictures::kComboArrows.begin(), pictures::kComboArrows.end());
    menu.AddItem("a"_t, {.icon = icon, .state = MenuItemState::Checked});
    menu.ThemeColour(kBlue);
    menu.AddItem("a"_t, {.state = MenuItemState::Checked});
    menu.AddItem("a"_t, {.icon = icon});
    menu.AddItem("a"_t);
    menu.SetFixedWidth(100);
    host.SetBackground({.colour = RgbColour(255, 0, 0)});
    WhenOpen(menu, [](const MenuUser& user) {
        const auto iconOf = [&](int row) { return user.Pixels({12, user.Row(row).y + 4, 16, 14}); };
        EXPECT_EQ(iconOf(1), iconOf(2));
        EXPECT_NE(iconOf(2), iconOf(4));
        EXPECT_NE(iconOf(3), iconOf(4));

        const auto plain = user.Pixel(user.SpotOn(1));
        user.MoveTo(user.SpotOn(1));
        EXPECT_THAT(user.Pixel(user.SpotOn(1)), IsColour(kBlue));
        user.MoveTo(user.SpotOn(2));
        EXPECT_EQ(user.Pixel(user.SpotOn(1)), plain);
        EXPECT_THAT(user.Pixel(user.SpotOn(2)), IsColour(0xFDFD1C1C, 4)) << "the owner's colour";
    });
    menu.Popup(window, kPlace);
}

TEST_F(PopupMenuTest, ASubMenuOpensBesideItsRowAndItsCommandClosesTheChain) {
    PopupMenu sub;
    sub.AddItem("&Go"_t, {.action = Logs('g')});
    sub.AddItem("b"_t);
    sub.SetFixedWidth(80);
    menu.AddItem("a"_t);
    AddSubMenu(sub);
    menu.SetFixedWidth(100);
    const Point corner{WorkArea().Right() - 100, WorkArea().Bottom() - 60};
    const std::pair<Point, Point> cases[] = {{kPlace, {kPlace.x + 90, kPlace.y + 23}},
                                             {corner, {corner.x - 70, corner.y - 1}}};
    for (const auto& [place, expected] : cases) {
        WhenOpen(sub, [&](const MenuUser& user) {
            EXPECT_EQ(WindowBounds(user.window).Origin(), expected);
            user.Key('G');
        });
        WhenOpen(menu, [](const MenuUser& user) {
            user.Key('M');
            EXPECT_FALSE(IsWindow(user.window));
        });
        menu.Popup(window, place);
    }
    EXPECT_EQ(log, "gg");
}

TEST_F(PopupMenuTest, RestingOnARowOpensItsSubMenuAndRestingElsewhereClosesIt) {
    PopupMenu sub;
    sub.AddItem("b"_t);
    AddSubMenu(sub);
    menu.AddItem("a"_t);
    menu.ThemeColour(kBlue);
    WhenOpen(menu, [&](const MenuUser& parent) {
        WhenOpen(sub, [&](const MenuUser& child) {
            parent.Send(WM_MOUSELEAVE);
            EXPECT_THAT(parent.Pixel(parent.SpotOn(1)), IsColour(kBlue));
            parent.Hover(2);
            EXPECT_THAT(parent.Pixel(parent.SpotOn(1)), Not(IsColour(kBlue)));
            EXPECT_TRUE(PumpUntil([&] { return !IsWindow(child.window); }));
            log += 's';
        });
        parent.Hover(1);
        EXPECT_TRUE(PumpUntil([&] { return log == "s"; }));
        Pump();
        EXPECT_TRUE(IsWindow(parent.window));
    });
    menu.Popup(window, kPlace);
    EXPECT_EQ(log, "s");
}

TEST_F(PopupMenuTest, MenusMayBeReleasedWhileTheyAreOpen) {
    auto root = std::make_unique<PopupMenu>();
    auto sub = std::make_unique<PopupMenu>();
    sub->AddItem("b"_t);
    root->AddItem("&More"_t, {.kind = MenuItemKind::SubMenu, .action = sub->Handle()});
    root->AddItem("&Run"_t, {.action = Logs('r')});
    WhenOpen(*sub, [&](const MenuUser& user) {
        sub.reset();
        log += 's';
        user.Key(VK_ESCAPE);
    });
    WhenOpen(*root, [&](const MenuUser& user) {
        root.reset();
        user.Key('M');
        user.Key('M');
        user.Key('R');
    });
    root->Popup(window, kPlace);
    EXPECT_EQ(log, "sr");
}

TEST_F(PopupMenuTest, TheWholeChainEndsWithItsActivationItsOwnerOrTheProgram) {
    PopupMenu sub;
    sub.AddItem("b"_t);
    AddSubMenu(sub);
    const auto endChainBy = [&](const std::function<void()>& ending) {
        WhenOpen(sub, [&](const MenuUser&) { ending(); });
        WhenOpen(menu, [&](const MenuUser& user) {
            SendMessageW(user.window, WM_KEYDOWN, 'M', 0);
            log += IsWindow(user.window) ? '?' : '.';
        });
        menu.Popup(window, kPlace);
    };
    endChainBy([&] { SetForegroundWindow(window); });
    endChainBy([&] { DestroyWindow(window); });
    EXPECT_EQ(log, "..");

    menu.SetOnPopup([](HWND, bool) { PostQuitMessage(7); });
    menu.Popup(nullptr, kPlace);
    EXPECT_FALSE(FindWindowW(Kv_DirectUI, L"Kv_DirectUI_Menu"));
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
}

}  // namespace
}  // namespace limitup
