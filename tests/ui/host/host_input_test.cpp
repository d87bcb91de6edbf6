#include <functional>
#include <string>

#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "ui/host/hit_testing.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Point kOnA{25, 45};
constexpr Point kOnB{105, 45};
constexpr Point kOnNothing{200, 200};
constexpr Point kOutside{450, 45};

/// Writes what two controls and the hooks are told into one story.
class HostInputTest : public HostTest {
protected:
    void Start(HostOptions options = PlainOptions()) {
        Open(options);
        Watch(a, {20, 40, 30, 30}, "a");
        Watch(b, {100, 40, 30, 30}, "b");
        host.SetMouseDownHook(Hook("down"));
        host.SetMouseUpHook(Hook("up"));
        host.SetClickHook(Hook("click"));
        host.SetDoubleClickHook(Hook("double"));
        host.SetRightDownHook(Hook("right-down"));
        host.SetRightUpHook(Hook("right-up"));
        host.SetMouseEnterHook(Hook("enter"));
        host.SetMouseLeaveHook(Hook("leave"));
        host.SetFocusInHook(Hook("in"));
        host.SetFocusOutHook(Hook("out"));
        // The system's loops would wait for a real mouse.
        host.SetMessageHook([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message != WM_NCLBUTTONDOWN && message != WM_SYSCOMMAND) return kUnhandled;
            // Each loop starts from the place that its message names.
            if (message == WM_NCLBUTTONDOWN || (wParam & 0xFFF0) == SC_SIZE) {
                EXPECT_EQ(PointFromParam(lParam), CursorPosition());
            }
            story_ +=
                (message == WM_NCLBUTTONDOWN ? "drag" : "command:" + std::to_string(wParam)) + " ";
            return LRESULT{0};
        });
    }

    void TearDown() override { DestroyWindow(window); }

    /// Hooks are in brackets.
    std::string Story() { return std::exchange(story_, {}); }

    ProbeControl a, b;

private:
    void Watch(ProbeControl& control, const RectF& bounds, const std::string& name) {
        control.Create(window, bounds);
        const std::pair<UINT, const char*> messages[] = {{ControlMessage::MouseEnter, "enter"},
                                                         {ControlMessage::MouseLeave, "leave"},
                                                         {ControlMessage::FocusIn, "in"},
                                                         {ControlMessage::FocusOut, "out"},
                                                         {ControlMessage::Click, "click"},
                                                         {WM_LBUTTONDOWN, "down"},
                                                         {WM_LBUTTONUP, "up"},
                                                         {WM_MOUSEWHEEL, "wheel"}};
        for (const auto& [message, word] : messages) {
            control.BindEvent(message, [this, entry = name + "." + word + " "](const Event&) {
                story_ += entry;
            });
        }
    }

    ControlHook Hook(const std::string& word) {
        return [=, this](const HookEvent& event) {
            const char* name = event.control == a.Handle()   ? "a"
                               : event.control == b.Handle() ? "b"
                                                             : "";
            story_ += "[" + word + ":" + name + "] ";
        };
    }

    std::string story_;
};

TEST_F(HostInputTest, AClickAndADoubleClickTellEveryoneInOrder) {
    Start();
    Click(kOnA);
    EXPECT_EQ(
        Story(),
        "a.enter [enter:a] [down:a] [out:] a.in [in:a] a.down a.up [up:a] a.click [click:a] ");
    DoubleClick(kOnB);
    EXPECT_EQ(
        Story(),
        "a.leave [leave:a] b.enter [enter:b] [down:b] a.out [out:a] b.in [in:b] b.down b.up [up:b] "
        "b.click [click:b] [down:b] [double:b] b.down b.up [up:b] b.click [click:b] ");
    RightClick(kOnA);
    Wheel(1);
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(Story(), "b.leave [leave:b] [right-down:a] [right-up:a] b.wheel a.leave [leave:a] ");
}

TEST_F(HostInputTest, APressKeepsTheMouseUntilItsReleaseWhichClicksOnlyInside) {
    Start();
    MoveTo(kOnA);
    Press(kOnA);
    Story();
    EXPECT_EQ(GetCapture(), window);
    MoveTo(kOnB);
    EXPECT_EQ(a.received.back().wParam, ToParam(a.Handle()));
    Release(kOnB);
    EXPECT_EQ(Story(), "a.up [up:b] a.leave [leave:a] b.enter [enter:b] ");
    EXPECT_EQ(GetCapture(), nullptr);

    Press(kOnB);
    b.Destroy();
    Release(kOnB);
    EXPECT_EQ(GetCapture(), nullptr) << "Also when the pressed control is gone.";
}

TEST_F(HostInputTest, APressDraggedOutOfTheWindowEndsWithItsReleaseThere) {
    Start();
    RealMouse mouse(window);
    mouse.MoveTo(kOnA);
    mouse.Press();
    mouse.MoveTo(kOutside);
    // Wine reports the leave at once, though the press holds the capture.
    ASSERT_TRUE(PumpUntil([&] { return mouse.Leaves() != 0; }));
    EXPECT_EQ(Story(), "a.enter [enter:a] [down:a] [out:] a.in [in:a] a.down ");
    mouse.Release();
    EXPECT_EQ(Story(), "a.up [up:] a.leave [leave:a] [enter:] ");
    mouse.MoveTo(kOnB);
    mouse.Press();
    mouse.Release();
    EXPECT_EQ(Story(),
              "b.enter [enter:b] [down:b] a.out [out:a] b.in [in:b] b.down b.up [up:b] b.click "
              "[click:b] ");
}

TEST_F(HostInputTest, APressEndsWhenAnotherWindowTakesTheMouse) {
    Start();
    const OwnedWindow other = MakeWindow();
    const std::function<void()> losses[] = {
        [&] { SetCapture(other.Get()); },
        // As a modal box does: the system cancels the capture of the window that it disables.
        [&] {
            EnableWindow(window, FALSE);
            EnableWindow(window, TRUE);
        },
    };
    for (const auto& lose : losses) {
        MoveTo(kOnA);
        Press(kOnA);
        Story();
        lose();
        Pump();
        EXPECT_EQ(Story(), "a.leave [leave:a] a.out ");
        Click(kOnB);
        EXPECT_EQ(Story(),
                  "b.enter [enter:b] [down:b] a.out [out:a] b.in [in:b] b.down b.up [up:b] "
                  "b.click [click:b] ");
    }
}

TEST_F(HostInputTest, TheMouseWorksInsideAClickHandlersOwnLoop) {
    Start();
    a.BindEvent(ControlMessage::Click, [&](const Event&) { Click(kOnB); });
    Click(kOnA);
    EXPECT_TRUE(b.Received(ControlMessage::Click));
}

TEST_F(HostInputTest, LosingTheActivationEndsAPress) {
    Start();
    MoveTo(kOnA);
    Press(kOnA);
    Story();
    Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE));
    EXPECT_EQ(GetCapture(), nullptr);
    Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(Story(), "a.leave a.out a.in ");
}

TEST_F(HostInputTest, TheDeepestVisibleEnabledControlOnTopIsHit) {
    Start();
    ProbeControl child, cover;
    child.Create(a.Handle(), {40, 40, 30, 10});
    const auto at = [&](Point point) { return HitTestControls(LastOf(State().topLevel), point); };
    EXPECT_THAT((ControlList{at({49, 45}), at({50, 45}), at({20, 69}), at({20, 70})}),
                ElementsAre(child.Handle(), ControlHandle::None, a.Handle(), ControlHandle::None));
    cover.Create(window, a.Bounds());
    EXPECT_EQ(at({49, 45}), cover.Handle());
    cover.Disabled(true);
    EXPECT_EQ(at({49, 45}), child.Handle());

    State().SuspendPainting();
    Click(kOnB);
    EXPECT_EQ(Story(), "");
}

TEST_F(HostInputTest, WhatNoControlTakesDragsTheWindowOrMaximisesIt) {
    Start({.caption = CaptionFlags::Text | CaptionFlags::Maximise});
    b.Focusable(false);
    Press(kOnNothing);
    Press(kOnB);
    EXPECT_EQ(Story(), "drag drag b.down ");
    b.answers[ControlMessage::QueryPress] = 0;
    Press(kOnB);
    Release(kOnB);
    EXPECT_EQ(Story(), "[down:b] b.down b.up [up:b] b.click [click:b] ");

    MoveTo(kOnNothing);
    Story();
    const std::string toggle = "drag command:" + std::to_string(SC_MAXIMIZE) + " ";
    Send(WM_LBUTTONDBLCLK, 0, MAKELPARAM(380, 30));
    EXPECT_EQ(Story(), "");
    Send(WM_LBUTTONDBLCLK, 0, MAKELPARAM(380, 29));
    EXPECT_EQ(Story(), toggle);
    Send(WM_LBUTTONDBLCLK, 0, MAKELPARAM(200, 15));  // On the caption's text.
    EXPECT_EQ(Story(), toggle);
    MoveTo(kOnNothing);
    Story();
    host.Draggable(false);
    Press(kOnNothing);
    EXPECT_EQ(Story(), "");
}

TEST_F(HostInputTest, TheBordersOfAResizableWindowStartTheSizingLoop) {
    const std::pair<Point, int> zones[] = {{{9, 3}, 4},     {{10, 3}, 3},    {{291, 3}, 5},
                                           {{290, 3}, 3},   {{7, 100}, 1},   {{8, 100}, 0},
                                           {{9, 195}, 7},   {{150, 191}, 6}, {{150, 190}, 0},
                                           {{291, 191}, 8}, {{291, 99}, 2}};
    for (const auto& [point, zone] : zones) {
        EXPECT_EQ(static_cast<int>(BorderZone(point, {300, 200})), zone)
            << point.x << ", " << point.y;
    }
    Start({.caption = CaptionFlags::None, .resizable = true});
    MoveTo(kOnA);
    Story();
    Press({395, 100});
    EXPECT_EQ(Story(), "a.leave command:" + std::to_string(SC_SIZE | WMSZ_RIGHT) + " ");
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
}

TEST_F(HostInputTest, TheCursorIsTheHoveredControlsOrElseTheHosts) {
    Start();
    a.Cursor(IDC_IBEAM);
    host.SetDefaultCursor(IDC_CROSS);
    for (const auto& [point, cursor] : {std::pair{kOnA, IDC_IBEAM}, std::pair{kOnB, IDC_CROSS}}) {
        MoveTo(point);
        Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), HTCLIENT);
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, cursor));
    }
}

TEST_F(HostInputTest, TabWalksTheTopLevelControlsThatCanTakeTheFocus) {
    Start({.caption = CaptionFlags::Close, .draggable = false});
    ProbeControl hidden, child;
    hidden.Create(window, {0, 0, 9, 9}, kNoColour, {.visible = false});
    child.Create(b.Handle(), {0, 0, 9, 9});
    for (const ProbeControl* expected : {&a, &b, &a}) {
        Key(VK_TAB);
        EXPECT_EQ(State().focused, expected->Handle());
        EXPECT_EQ(KeyboardFocusControl(host.Handle()), expected->Handle());
    }
    EXPECT_EQ(Story(), "a.in a.out b.in b.out a.in ") << "The focus hooks are only for presses.";

    Send(HostMessage::RequestFocus, 0, ToParam(hidden.Handle()));
    EXPECT_EQ(State().focused, a.Handle());
    Send(HostMessage::RequestFocus, 0, ToParam(child.Handle()));
    EXPECT_EQ(KeyboardFocusControl(host.Handle()), ControlHandle::None);
    Key(VK_TAB);
    EXPECT_EQ(State().focused, a.Handle());
}

TEST_F(HostInputTest, EnterAndSpaceClickUnlessTheControlKeepsTheKey) {
    Start();
    host.FocusControl(a.Handle());
    Story();
    Key(VK_RETURN);
    Key(VK_SPACE);
    EXPECT_EQ(Story(), "a.click [click:a] a.click [click:a] ");
    a.answers[WM_KEYDOWN] = 0;
    Key(VK_RETURN);
    Key(VK_TAB);
    a.answers.clear();
    a.Visible(false);
    Key(VK_RETURN);
    EXPECT_THAT(Story(), IsEmpty());
}

TEST_F(HostInputTest, AnAccessKeyClicksTheFirstControlThatTakesInput) {
    Start();
    host.SetMnemonic(a.Handle(), 'x');
    host.SetMnemonic(b.Handle(), 't');
    host.SetMnemonic(a.Handle(), 'T');
    Send(WM_SYSCHAR, 't');
    a.Disabled(true);
    Send(WM_SYSCHAR, 'T');
    EXPECT_EQ(Story(), "a.click [click:a] b.click [click:b] a.leave ");
    host.SetMnemonic(b.Handle(), 0);
    Send(WM_SYSCHAR, 't');
    EXPECT_THAT(Story(), testing::Not(testing::HasSubstr("click")));
}

}  // namespace
}  // namespace limitup
