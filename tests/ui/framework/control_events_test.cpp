#include <string>

#include "support/host_fixture.h"
#include "support/probe_control.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr RectF kBox{20, 40, 30, 30};
constexpr UINT kNote = WM_APP;

class ControlEventsTest : public HostTest {
protected:
    void SetUp() override {
        Open();
        control.Create(window, kBox);
        control.TakeMessages();
    }

    EventRoutine Log(char letter) {
        return [this, letter](const Event&) { log += letter; };
    }

    ProbeControl control;
    std::string log;
};

TEST_F(ControlEventsTest, TheRoutineRunsAfterTheClassWhoseAnswerStands) {
    ProbeControl child;
    child.Create(control.Handle(), kBox);
    child.answers[kNote] = 42;
    Event seen;
    child.BindEvent(kNote, [&](const Event& event) {
        EXPECT_TRUE(child.Received(kNote));
        seen = event;
    });

    EXPECT_EQ(child.SendEvent(kNote, 7, -8), 42);
    EXPECT_EQ(std::tuple(seen.parent, seen.handle, seen.message, seen.wParam, seen.lParam),
              std::tuple(control.Handle(), child.Handle(), kNote, 7U, -8));
}

TEST_F(ControlEventsTest, OnlyTheFirstMatchingBindingFiresAndRebindingKeepsItsPlace) {
    control.BindEvent(WM_LBUTTONDBLCLK, Log('x'));
    control.BindEvent(WM_LBUTTONDOWN, Log('s'));
    control.BindEvent(WM_LBUTTONDBLCLK, Log('d'));
    DoubleClick({25, 45});
    control.SendEvent(WM_LBUTTONDBLCLK);
    EXPECT_EQ(log, "sd");

    control.BindEvent(WM_LBUTTONDBLCLK, nullptr);
    DoubleClick({25, 45});
    EXPECT_EQ(log, "sds");
}

TEST_F(ControlEventsTest, ARoutineMayReplaceItselfWhileItRuns) {
    control.BindEvent(kNote, [this, kept = std::string(100, 'a')](const Event&) {
        control.BindEvent(kNote, Log('b'));
        log += kept.back();
    });
    control.SendEvent(kNote);
    control.SendEvent(kNote);
    EXPECT_EQ(log, "ab");
}

TEST_F(ControlEventsTest, WhatWasPostedForAnEarlierLifeIsDropped) {
    const ControlHandle old = control.Handle();
    control.PostEvent(kNote);
    PostMessageW(window, WM_TIMER, ToParam(old), 0);
    control.Destroy();
    control.Create(window, kBox);
    control.TakeMessages();
    Pump();
    EXPECT_THAT(control.TakeMessages(), IsEmpty());

    control.PostEvent(kNote);
    EXPECT_THAT(control.TakeMessages(), IsEmpty());
    Pump();
    EXPECT_THAT(control.TakeMessages(), ElementsAre(kNote));
}

TEST_F(ControlEventsTest, ForgedAndRepeatedBlocksAreDropped) {
    LPARAM used = 0;
    host.SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM lParam) {
        if (message == HostMessage::DeliverEvent && used == 0) used = lParam;
        return kUnhandled;
    });
    control.SendEvent(kNote);

    for (const LPARAM block : {used, LPARAM{0}, LPARAM{4}, LPARAM{-1}}) {
        EXPECT_EQ(Send(HostMessage::DeliverEvent, ToParam(control.Handle()), block), 0);
        Send(HostMessage::QueueRepaint, 0, block);
        Send(HostMessage::ControlMoved, block, 1);
        Send(HostMessage::RequestFocus, 0, block | 1);
    }
    EXPECT_THAT(control.TakeMessages(), ElementsAre(kNote));
    host.SetMessageHook(nullptr);
}

TEST_F(ControlEventsTest, NoBlockOutlivesAHookThatSwallowsItOrItsWindow) {
    const int before = LiveObject::Count();
    host.SetMessageHook([](HWND, UINT message, WPARAM, LPARAM) {
        return message == HostMessage::DeliverEvent ? 5 : kUnhandled;
    });
    EXPECT_EQ(control.SendEvent(kNote), 5);
    EXPECT_EQ(LiveObject::Count(), before);

    // A window that is gone refuses the post.
    const HWND real = std::exchange(State().window, reinterpret_cast<HWND>(0xDEAD0));
    control.PostEvent(kNote);
    control.Invalidate();
    Resolve(host.Handle())->window = real;
    EXPECT_EQ(LiveObject::Count(), before);

    DestroyWindow(window);
    const int withoutWindow = LiveObject::Count();
    Open();
    control.Create(window, kBox);
    control.PostEvent(kNote);
    DestroyWindow(window);
    EXPECT_EQ(LiveObject::Count(), withoutWindow);
}

TEST_F(ControlEventsTest, BoundOperationsDoNothingOnceTheControlIsGone) {
    const auto received = SlotAddress(control.Handle(), &ProbeControl::TakeMessages);
    control.SendEvent(kNote);
    EXPECT_THAT(received(), ElementsAre(kNote));
    EXPECT_EQ(CallSlot(control.Handle(), &CaptionButton::Kind), CaptionButtonKind::None);

    control.Destroy();
    EXPECT_THAT(received(), IsEmpty());
    EXPECT_EQ(CallByAddress(std::function<int(int)>(), 3), 0);
    EXPECT_FALSE(SlotAddress(ControlHandle::None, &ProbeControl::TakeMessages));
}

TEST_F(ControlEventsTest, TheAccessKeyIsTheByteAfterTheFirstAmpersand) {
    LPARAM key = 1;
    host.SetMessageHook([&](HWND, UINT message, WPARAM, LPARAM lParam) {
        if (message == HostMessage::SetMnemonic) key = lParam;
        return kUnhandled;
    });
    const std::pair<TextValue, int> cases[] = {{"保存 &As"_t, 'A'}, {"a&&b"_t, '&'}, {"abc&"_t, 0},
                                               {"&啊"_t, -80},      {"plain"_t, 0},  {{}, 0}};
    for (const auto& [caption, expected] : cases) {
        EXPECT_TRUE(RegisterMnemonic(control.Handle(), caption));
        EXPECT_EQ(key, expected) << caption.ToUtf8();
    }
    EXPECT_FALSE(RegisterMnemonic(ControlHandle::None, "&A"_t));
    host.SetMessageHook(nullptr);
}

TEST_F(ControlEventsTest, SettersTellTheClassOnlyOfChangesExceptForOpacity) {
    control.Visible(true);
    control.Disabled(false);
    control.Left(20);
    control.Bounds(kBox);
    Pump();
    EXPECT_THAT(control.TakeMessages(), IsEmpty());

    control.Opacity(kOpaque);
    control.Visible(false);
    control.Visible(true);
    control.Left(21);
    control.Width(31);
    EXPECT_THAT(control.TakeMessages(),
                ElementsAre(ControlMessage::OpacityChanged, ControlMessage::Hidden,
                            ControlMessage::Shown, ControlMessage::Moved, ControlMessage::Resized,
                            WM_PAINT, ControlMessage::Moved));
}

TEST_F(ControlEventsTest, AnEdgeGivenItsOwnValueLeavesFractionalBoundsAlone) {
    const std::pair<RectF, void (*)(ControlBase&)> cases[] = {
        {{20, 40.5F, 30.5F, 30.5F}, [](ControlBase& moved) { moved.Left(20); }},
        {{20.5F, 40, 30.5F, 30.5F}, [](ControlBase& moved) { moved.Top(40); }},
        {{20.5F, 40.5F, 30, 30.5F}, [](ControlBase& moved) { moved.Width(30); }},
        {{20.5F, 40.5F, 30.5F, 30}, [](ControlBase& moved) { moved.Height(30); }}};
    for (const auto& [bounds, setter] : cases) {
        ProbeControl fractional;
        fractional.Create(window, bounds);
        fractional.TakeMessages();
        setter(fractional);
        Pump();
        EXPECT_EQ(fractional.Bounds(), bounds);
        EXPECT_THAT(fractional.TakeMessages(), IsEmpty());
    }
}

TEST_F(ControlEventsTest, DisablingTakesTheFocusAwayAndAClassMayAnswerForItself) {
    host.FocusControl(control.Handle());
    EXPECT_TRUE(control.HasFocus());
    control.answers[ControlMessage::QueryFocus] = 0;
    EXPECT_FALSE(control.HasFocus());
    control.answers.clear();
    control.TakeMessages();

    control.Disabled(true);
    EXPECT_EQ(State().focused, ControlHandle::None);
    Pump();
    EXPECT_THAT(control.TakeMessages(),
                ElementsAre(ControlMessage::QueryFocus, ControlMessage::FocusOut,
                            ControlMessage::MouseLeave, ControlMessage::QueryDisabledLook));
}

}  // namespace
}  // namespace limitup
