#include <memory>

#include "support/host_fixture.h"
#include "support/slow_timers.h"
#include "ui/host/animation_frames.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

using enum WindowAnimation;

constexpr Size kLarge{1024, 640};

TEST(AnimationFrames, WholePictureFramesGrowShrinkAndFade) {
    struct Case {
        std::vector<AnimationFrame> frames;
        int step;
        Rect whole;
        int alpha, pause;
    };
    const Case cases[] = {{OpeningFrames(Centre, kLarge, 5000), 1, {90, 54, 844, 532}, 0, 10},
                          {OpeningFrames(Centre, kLarge, 200), 10, {0, 0, 1024, 640}, 225, 1},
                          {OpeningFrames(Fade, kLarge, 200), 3, {0, 0, 1024, 640}, 50, 20},
                          {OpeningFrames(Fade, kLarge, -50), 10, {0, 0, 1024, 640}, 225, 0},
                          {ClosingFrames(Centre, kLarge), 1, {0, 0, 1024, 640}, 238, 12},
                          {ClosingFrames(Centre, kLarge), 15, {84, 56, 856, 528}, 0, 1},
                          {ClosingFrames(Fade, kLarge), 15, {0, 0, 1024, 640}, 0, 10},
                          {ClosingFrames(Zoom, kLarge), 1, {0, 0, 1025, 641}, 243, 15},
                          {ClosingFrames(Zoom, kLarge), 3, {-2, -2, 1028, 644}, 219, 13},
                          {ClosingFrames(Zoom, kLarge), 4, {-4, -4, 1032, 648}, 207, 12},
                          {ClosingFrames(Zoom, kLarge), 20, {12, 12, 1000, 616}, 15, 10}};
    for (const Case& test : cases) {
        const AnimationFrame& frame = test.frames.at(test.step - 1);
        EXPECT_EQ(std::tuple(frame.whole, frame.alpha, frame.pause),
                  std::tuple(std::optional(test.whole), test.alpha, test.pause));
    }
}

TEST(AnimationFrames, SlidesShowABlockAndAFadingBandFromTheirEdge) {
    struct Case {
        WindowAnimation animation;
        Rect block, bandEnd, lastToGo;
    };
    const Case cases[] = {
        {LeftEdge, {0, 0, 408, 640}, {507, 0, 1, 640}, {1023, 0, 1, 640}},
        {RightEdge, {616, 0, 408, 640}, {517, 0, 1, 640}, {1, 0, 1, 640}},
        {TopEdge, {0, 0, 1024, 256}, {0, 355, 1024, 1}, {0, 639, 1024, 1}},
        {BottomEdge, {0, 384, 1024, 256}, {0, 285, 1024, 1}, {0, 1, 1024, 1}},
        {WindowAnimation{-1}, {0, 384, 1024, 256}, {0, 285, 1024, 1}, {0, 1, 1024, 1}}};
    for (const Case& test : cases) {
        const auto opening = OpeningFrames(test.animation, kLarge, 100).at(4).strips;
        EXPECT_EQ(opening.front(), (FrameStrip{test.block, 100}));
        EXPECT_EQ(opening.back(), (FrameStrip{test.bandEnd, 1}));
        const auto closing = ClosingFrames(test.animation, kLarge).at(4).strips;
        EXPECT_EQ(closing.front(), (FrameStrip{test.lastToGo, 170}));
        EXPECT_EQ(closing.at(closing.size() - 51).alpha, 85);
    }
    EXPECT_EQ(OpeningFrames(Zoom, kLarge, 9).at(4).strips,
              OpeningFrames(BottomEdge, kLarge, 9).at(4).strips);
    EXPECT_EQ(ClosingFrames(LeftEdge, kLarge).back().strips.size(), 4U);
}

TEST(AnimationFrames, TheBlurFollowsWhatAClosingSlideStillShowsInFull) {
    const std::pair<WindowAnimation, RectF> cases[] = {{LeftEdge, {440, 6, 579, 629}},
                                                       {RightEdge, {6, 6, 578, 629}},
                                                       {TopEdge, {6, 310, 1013, 325}},
                                                       {BottomEdge, {6, 6, 1013, 324}}};
    for (const auto& [animation, solid] : cases) {
        EXPECT_EQ(RectToRectF(ClosingFrames(animation, kLarge).at(4).blurred.value()), solid);
    }
}

class WindowAnimationTest : public HostTest {
protected:
    void Adopt() {
        owned = MakeWindow();
        window = owned.Get();
        host.Attach(window, PlainOptions());
    }

    /// Runs the action between two frames of the next animation.
    void Meanwhile(std::function<void()> action) {
        host.SetMessageHook(
            [this, action, done = std::make_shared<bool>()](HWND, UINT message, WPARAM, LPARAM) {
                if (message == WM_STYLECHANGED && !std::exchange(*done, true))
                    PostMessageW(window, WM_APP, 0, 0);
                if (message == WM_APP) action();
                return kUnhandled;
            });
    }

    bool IsLayered() const { return HasStyleBits(window, WS_EX_LAYERED, StyleWord::Extended); }

    OwnedWindow owned;
};

TEST_F(WindowAnimationTest, EveryAnimationEndsWithAnOpaqueWindowShownAndThenGone) {
    for (int code = 0; code <= 7; ++code) {
        SCOPED_TRACE(code);
        Adopt();
        bool animated = false;
        Meanwhile([&] {
            animated = IsLayered() && IsWindowVisible(window) && State().IsPaintingSuspended();
        });
        host.Show(WindowAnimation{code}, 0);
        Pump();
        EXPECT_EQ(animated, code != 0);
        EXPECT_FALSE(IsLayered() || State().IsPaintingSuspended());
        EXPECT_EQ(GetPixel(HostWindowDC(host.Handle()), 200, 150), RGB(254, 254, 254));

        host.SetMessageHook(nullptr);
        host.SetCloseAnimation(WindowAnimation{code});
        Send(WM_CLOSE);
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST_F(WindowAnimationTest, ShowingEndsWhileTheTimersKeepTheQueueFull) {
    for (const WindowAnimation animation : {None, Centre}) {
        SCOPED_TRACE(static_cast<int>(animation));
        Adopt();
        const SlowTimers timers(2);
        timers.AwaitDue();
        host.Show(animation);
        EXPECT_FALSE(timers.RanOut());
        EXPECT_TRUE(IsWindowVisible(window));
    }
}

TEST_F(WindowAnimationTest, AFramelessWindowIsNotCutToAFrame) {
    owned = MakeWindow();
    window = owned.Get();
    HostOptions frameless = PlainOptions();
    frameless.frameStyle = FrameStyle::None;
    host.Attach(window, frameless);
    host.Show(Fade, 0);
    const OwnedGdiRegion region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(window, region.Get()), ERROR);
}

TEST_F(WindowAnimationTest, ASecondCloseDuringTheAnimationIsIgnored) {
    Adopt();
    host.Show(None);
    host.SetCloseAnimation(Fade);
    bool survived = false;
    Meanwhile([&] {
        SendMessageW(window, WM_CLOSE, 0, 0);
        survived = IsWindowVisible(window);
    });
    Send(WM_CLOSE);
    EXPECT_TRUE(survived);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowAnimationTest, AnAnimationEndsCleanlyWhenItsWindowChangesUnderIt) {
    const std::function<void()> upsets[] = {
        [&] { DestroyWindow(window); }, [&] { host.Detach(); },
        [&] { SetWindowPos(window, nullptr, 0, 0, 90, 700, SWP_NOMOVE | SWP_NOZORDER); }};
    for (const auto& upset : upsets) {
        for (const bool closing : {false, true}) {
            Adopt();
            bool happened = false;
            Meanwhile([&] {
                happened = true;
                upset();
            });
            host.SetCloseAnimation(RightEdge);
            host.Show(closing ? None : Centre);
            if (closing) Send(WM_CLOSE);
            EXPECT_TRUE(happened);
            EXPECT_FALSE(IsLayered());
            host.SetMessageHook(nullptr);
        }
    }
}

TEST_F(WindowAnimationTest, ANewSizeOutlastsTheAnimationThatItInterrupts) {
    Adopt();
    Meanwhile([&] { SetWindowPos(window, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER); });
    host.Show(Centre);
    EXPECT_EQ(WindowSize(window), (Size{500, 200}));
    EXPECT_EQ(GetPixel(HostWindowDC(host.Handle()), 480, 150), RGB(254, 254, 254));
}

}  // namespace
}  // namespace limitup
