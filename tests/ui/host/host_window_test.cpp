#include "ui/host/host_window.h"

#include <memory>

#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "ui/framework/properties.h"
#include "ui/host/popup_window.h"
#include "ui/host/window_thunk.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

using testing::ElementsAre;

constexpr RectF kBox{20, 40, 30, 30};

class HostWindowTest : public HostTest {
protected:
    std::vector<RectF> BoundsOfTopLevel() const {
        std::vector<RectF> bounds;
        for (const ControlHandle control : State().topLevel)
            bounds.push_back(StateOf(control)->bounds);
        return bounds;
    }

    ProbeControl control;
};

TEST_F(HostWindowTest, AttachTakesTheCaptionFromTheStylesAndStripsTheSystemsFrame) {
    const OwnedWindow framed = MakeWindow({600, 300}, WS_OVERLAPPEDWINDOW);
    window = framed.Get();
    ASSERT_TRUE(host.Attach(window));

    EXPECT_EQ(GetProperty(host.Handle(), HostProperty{24}), 543);
    EXPECT_FALSE(HasStyleBits(window, WS_CAPTION));
    EXPECT_TRUE(HasStyleBits(window, WS_THICKFRAME));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(RectToRectF(client), (RectF{0, 0, 600, 300}));
    EXPECT_THAT(BoundsOfTopLevel(),
                ElementsAre(RectF{11, 11, 16, 16}, RectF{28, 10, 471, 20}, RectF{555, 7, 39, 19},
                            RectF{527, 7, 28, 19}, RectF{499, 7, 28, 19}));

    SetWindowTextW(window, L"涨停");
    const auto title = ControlFromParam(GetProperty(host.Handle(), HostProperty::TitleLabel));
    EXPECT_EQ(Resolve<Label>(title)->Text(), "涨停"_t);
    AddStyleBits(window, WS_BORDER);
    EXPECT_FALSE(HasStyleBits(window, WS_BORDER));
}

TEST_F(HostWindowTest, ACloseButtonAloneDropsTheOtherBoxesAndSetsTheLimitsOfSize) {
    const OwnedWindow boxed = MakeWindow(kWindowSize, WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    window = boxed.Get();
    host.Attach(window, {.caption = CaptionFlags::Close});
    EXPECT_FALSE(HasStyleBits(window, WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

    MINMAXINFO limits{};
    Send(WM_GETMINMAXINFO, 0, Identity(&limits));
    EXPECT_EQ((Point{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y}), (Point{75, 38}));
    EXPECT_EQ(limits.ptMaxSize.x, WorkArea().width + 14);
    EXPECT_EQ(limits.ptMaxPosition.y, WorkArea().y - 7);
}

TEST_F(HostWindowTest, AttachRefusesWhatIsNoWindowOrHasAHost) {
    const HWND gone = MakeWindow().Get();
    EXPECT_FALSE(host.Attach(nullptr));
    EXPECT_FALSE(host.Attach(gone));
    Open();
    const HostHandle handle = host.Handle();
    EXPECT_FALSE(host.Attach(window));
    EXPECT_FALSE(HostWindow(host).Attach(window));
    EXPECT_EQ(HostOf(window), handle);
}

TEST_F(HostWindowTest, DetachingTwiceOrByReleaseGivesTheWindowBack) {
    const OwnedWindow plain = MakeWindow();
    const LONG_PTR procedure = GetWindowLongPtrW(plain.Get(), GWLP_WNDPROC);
    for (const bool byHand : {true, false}) {
        auto other = std::make_unique<HostWindow>();
        ASSERT_TRUE(other->Attach(plain.Get()));
        control.Create(plain.Get(), kBox);
        control.PostEvent(WM_APP);
        if (byHand) {
            other->Detach();
            other->Detach();
        }
        other.reset();
        Pump();
        EXPECT_FALSE(control.IsCreated());
        EXPECT_EQ(HostOf(plain.Get()), HostHandle::None);
        EXPECT_EQ(GetWindowLongPtrW(plain.Get(), GWLP_WNDPROC), procedure);
    }
}

TEST_F(HostWindowTest, AHandlerMayReleaseTheHostAtEveryStepOfAClick) {
    for (const UINT message : {UINT{ControlMessage::MouseEnter}, UINT{ControlMessage::QueryPress},
                               UINT{ControlMessage::FocusIn}, UINT{WM_LBUTTONDOWN},
                               UINT{WM_LBUTTONUP}, UINT{ControlMessage::Click}}) {
        const OwnedWindow owned = MakeWindow();
        auto other = std::make_unique<HostWindow>();
        other->Attach(owned.Get(), PlainOptions());
        control.Create(owned.Get(), kBox);
        control.ToolTip("提示"_t);
        control.BindEvent(message, [&](const Event&) { other.reset(); });
        WindowDriver(owned.Get()).Click({25, 45});
        EXPECT_EQ(other, nullptr) << message;
        EXPECT_EQ(GetCapture(), nullptr) << message;
    }
}

TEST_F(HostWindowTest, TheMessageHookComesFirstAndMayEndTheHandling) {
    Open();
    host.FocusControl(control.Create(window, kBox));
    control.TakeMessages();
    const MessageHook hook = [](HWND, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_DESTROY) return LRESULT{0};
        return message == WM_CHAR && wParam == 'x' ? 5 : kUnhandled;
    };
    SetProperty(host.Handle(), HostProperty{53}, Identity(&hook));
    EXPECT_EQ(Send(WM_CHAR, 'x'), 5);
    EXPECT_EQ(Send(WM_CHAR, 'y'), 0);
    EXPECT_THAT(control.TakeMessages(), ElementsAre(WM_CHAR));

    // Taking WM_DESTROY cannot keep the window, so the host lets go of it all the same.
    DestroyWindow(window);
    EXPECT_EQ(host.Handle(), HostHandle::None);
    EXPECT_FALSE(control.IsCreated());
}

TEST_F(HostWindowTest, OnlyTheTimerOfALiveControlReachesOne) {
    Open();
    const std::uint32_t id = ToParam(control.Create(window, kBox));
    control.TakeMessages();
    for (const WPARAM other : {0U, 1U, id + 1, id + 4, ToParam(host.Handle())})
        Send(WM_TIMER, other);
    Send(WM_TIMER, id);
    EXPECT_THAT(control.TakeMessages(), ElementsAre(WM_TIMER));
}

TEST_F(HostWindowTest, ResizingRebuildsThePictureWithoutTellingControlsOfANewBackground) {
    Open({.colour = kWhite, .caption = CaptionFlags::Close});
    control.Create(window, {420, 40, 30, 30});
    std::vector<Size> sizes;
    host.SetSizeHook([&](HWND, Size size) { sizes.push_back(size); });

    Send(WM_SIZE, SIZE_RESTORED);
    SetWindowPos(window, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_THAT(sizes, ElementsAre(Size{500, 200}));
    EXPECT_EQ(BoundsOfTopLevel().front().x, 455);
    EXPECT_THAT(Pixel({425, 45}), IsColour(ProbeControl::kRed));
    EXPECT_FALSE(control.Received(ControlMessage::BackgroundChanged));
    host.SetBackground();
    EXPECT_TRUE(control.Received(ControlMessage::BackgroundChanged));
}

TEST_F(HostWindowTest, ALayeredWindowKeepsItsNewSizeWhileTheSizeHookMovesControls) {
    Open({.alpha = 200});
    control.Create(window, kBox);
    std::vector<Size> sizes;
    host.SetSizeHook([&](HWND, Size size) {
        control.Left(size.width - 50);
        sizes.push_back(WindowSize(window));
    });
    SetWindowPos(window, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_THAT(sizes, ElementsAre(Size{500, 200}));
    EXPECT_THAT(Pixel({455, 45}), IsColour(ProbeControl::kRed));
}

TEST_F(HostWindowTest, RequestsFromInsideADrainWaitTheirTurnAndNothingSpins) {
    Open();
    ProbeControl others[3];
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        others[i].Create(window, MakeRectF(100 + 50 * i, 40, 30, 30));
        others[i].Disabled(true);
    }
    control.Create(window, kBox);
    control.Disabled(true);
    Pump();
    for (int i = 0; i < 3; ++i) {
        others[i].BindEvent(ControlMessage::QueryDisabledLook,
                            [&, i](const Event&) { order.push_back(i); });
    }
    control.BindEvent(ControlMessage::QueryDisabledLook, [&](const Event&) {
        SendRepaint(host.Handle(), others[0].Bounds(), RedrawMode::Append);
        SendRepaint(host.Handle(), others[1].Bounds(), RedrawMode::InsertFirst);
        SendRepaint(host.Handle(), others[2].Bounds(), RedrawMode::RepaintNow);
        SendRepaint(host.Handle(), others[2].Bounds(), RedrawMode{9});
    });
    SendRepaint(host.Handle(), kBox);
    EXPECT_THAT(order, ElementsAre(2, 1, 0));
}

TEST_F(HostWindowTest, TheSystemsPaintIsAnsweredFromTheBackBuffer) {
    Open();
    control.Create(window, kBox);
    const WindowDc screen(window);
    SetPixel(screen.Get(), 25, 45, RGB(1, 2, 3));
    State().SuspendPainting();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(GetPixel(screen.Get(), 25, 45), RGB(255, 0, 0));
}

TEST_F(HostWindowTest, TheToolTipFollowsTheHoverAndReallyAppears) {
    Open();
    ProbeControl silent;
    control.Create(window, kBox);
    silent.Create(window, {100, 40, 30, 30});
    control.ToolTip("涨&停"_t);
    const auto tip =
        reinterpret_cast<HWND>(GetProperty(host.Handle(), HostProperty::ToolTipWindow));

    SetCursorPos(WindowBounds(window).x + 25, WindowBounds(window).y + 45);
    MoveTo({24, 45});
    MoveTo({25, 45});
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }));
    wchar_t text[80]{};
    TOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE, .hwnd = window, .lpszText = text};
    SendMessageW(tip, TTM_GETTOOLINFOW, 0, Identity(&tool));
    EXPECT_STREQ(text, L"涨&停");
    EXPECT_EQ(RectToRectF(tool.rect), kBox);

    MoveTo({105, 45});
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    silent.ApplyToolTip("x"_t);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(tip));
}

LRESULT CALLBACK AddUp(HostHandle host, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<LRESULT>(ToParam(host) + message + wParam) + lParam;
}

TEST(WindowThunk, PutsTheHostInPlaceOfTheWindowAndCanBeSentElsewhere) {
    const WndProcThunk thunk = MakeWndProcThunk(HostHandle{0x12340000}, AddUp);
    EXPECT_EQ(thunk.Procedure()(GetDesktopWindow(), 0x100, 0x20, 3), 0x12340123);
#ifdef __i386__
    const auto address = [](int byte) {
        return static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(AddUp) >> 8 * byte);
    };
    const auto* code = static_cast<const std::uint8_t*>(thunk.Get());
    EXPECT_THAT(ByteSet(code, code + 20),
                ElementsAre(0xE8, 4, 0, 0, 0, address(0), address(1), address(2), address(3), 0x59,
                            0xC7, 0x44, 0x24, 0x04, 0, 0, 0x34, 0x12, 0xFF, 0x21));
#endif
    thunk.Retarget(HostHandle{0x10000}, AddUp);
    EXPECT_EQ(thunk.Procedure()(nullptr, 1, 2, 3), 0x10006);

    const auto page = [](const WndProcThunk& of) {
        return reinterpret_cast<std::uintptr_t>(of.Get()) / 4096;
    };
    const WndProcThunk other = MakeWndProcThunk(HostHandle{0x20000}, AddUp);
    EXPECT_EQ(page(other), page(thunk)) << "Thunks share their memory.";
}

}  // namespace
}  // namespace limitup
