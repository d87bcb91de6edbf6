#include "ui/listview/scroll_bar.h"

#include <climits>
#include <functional>
#include <memory>

#include "support/host_fixture.h"

namespace limitup {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ScrollBarTest : public HostTest {
protected:
    /// The track runs from 30 to 110 in the window, whichever way the bar lies.
    void Make(const ScrollBarOptions& options = {}) {
        Open();
        const bool flat = options.orientation == ScrollOrientation::Horizontal;
        bar.Create(window, flat ? RectF{20, 20, 100, 10} : RectF{20, 20, 10, 100}, options);
        bar.TransitionInterval(0);
        bar.SetOnScroll([this](int position) { told.push_back(position); });
    }

    ScrollBar bar;
    std::vector<int> told;
};

TEST_F(ScrollBarTest, SettersKeepThePositionInRangeAndTellNobody) {
    Make();
    EXPECT_EQ(bar.ThumbLength(), 35);
    bar.Position(500);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(bar.ThumbOffset(), 10 + 80 - 35);
    bar.Maximum(60);
    EXPECT_EQ(bar.Position(), 60);
    bar.Position(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.Minimum(7);
    EXPECT_EQ(bar.Position(), 7);
    bar.Maximum(1000);
    EXPECT_EQ(bar.ThumbLength(), 30);
    EXPECT_THAT(told, IsEmpty());
}

TEST_F(ScrollBarTest, TheThumbAndItsPositionAreTruncatedExactly) {
    Make({.maximum = 145});
    EXPECT_EQ(bar.ThumbLength(), 30);
    EXPECT_EQ(bar.PositionFromPixel(20), 28);  // 10 / (50 / 145), just short of 29

    bar.Maximum(60);
    bar.Width(185);
    EXPECT_EQ(bar.ThumbLength(), 121);  // 165 * 165 / 225
    bar.Maximum(60);
    EXPECT_EQ(bar.ThumbLength(), 120);  // 165 * (165 / 225), just short of 121
}

TEST_F(ScrollBarTest, DraggingReportsEachNewPosition) {
    Make({.maximum = 1000, .orientation = ScrollOrientation::Vertical});
    Press({25, 35});
    for (const int y : {45, 45, 290, 0}) MoveTo({200, y});
    Release({200, 0});
    Click({25, 100});
    EXPECT_THAT(told, ElementsAre(200, 1000, 0));
}

TEST_F(ScrollBarTest, WithoutLiveTrackingOnlyTheReleaseReports) {
    Make({.maximum = 1000, .liveTracking = false});
    Press({35, 25});
    MoveTo({45, 25});
    MoveTo({60, 25});
    Release({60, 25});
    EXPECT_THAT(told, ElementsAre(500));
}

TEST_F(ScrollBarTest, AHeldArrowStepsToTheEnd) {
    Make({.maximum = 25, .step = 10});
    Press({116, 25});
    ASSERT_TRUE(PumpUntil([&] { return told.size() == 3; }));
    EXPECT_FALSE(KillTimer(window, ToParam(bar.Handle())));
    Release({116, 25});
    bar.Step(INT_MAX);
    Press({23, 25});
    ASSERT_TRUE(PumpUntil([&] { return told.size() == 4; }));
    EXPECT_THAT(told, ElementsAre(10, 20, 25, 0));
}

TEST_F(ScrollBarTest, AHeldArrowStopsWhenThePressEndsWithoutARelease) {
    Make({.maximum = 1000, .step = 10});
    const std::function<void()> losses[] = {
        [&] { Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE)); },
        // As a modal box does: the system cancels the capture of the window that it disables.
        [&] {
            EnableWindow(window, FALSE);
            EnableWindow(window, TRUE);
        },
    };
    for (const auto& lose : losses) {
        Press({116, 25});
        ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }));
        lose();
        Pump();
        EXPECT_FALSE(KillTimer(window, ToParam(bar.Handle()))) << "The arrow still repeats.";
        Send(WM_ACTIVATE, WA_ACTIVE);
        Release({116, 25});
    }
}

TEST_F(ScrollBarTest, FadesBetweenAFaintThumbAndItsFullLook) {
    Make();
    bar.TransitionInterval(10);
    const Point thumb{45, 24};
    const Point track{100, 24};
    EXPECT_THAT(Pixel(thumb), IsColour(0xFFD7D7D7, 4));
    const auto window = Pixel(track);

    MoveTo(track);
    EXPECT_EQ(bar.TransitionFrames(), 5);
    ASSERT_TRUE(PumpUntil([&] { return bar.TransitionFrames() == 0; }));
    EXPECT_THAT(Pixel(thumb), IsColour(0xFF7A7A7A, 4));
    EXPECT_THAT(Pixel(track), IsColour(0xFFD7D7D7, 4));
    const auto restingArrow = Pixels({20, 20, 9, 10});
    MoveTo({23, 25});
    EXPECT_NE(Pixels({20, 20, 9, 10}), restingArrow);

    MoveTo({200, 200});
    ASSERT_TRUE(PumpUntil([&] { return bar.TransitionFrames() == 0; }));
    EXPECT_EQ(Pixel(track), window);
}

TEST_F(ScrollBarTest, HasAPlaceForTheThumbInDegenerateCases) {
    Make({.minimum = 5, .maximum = 5});
    EXPECT_EQ(bar.ThumbOffset(), 10);
    EXPECT_EQ(bar.PositionFromPixel(20), 5);

    bar.Minimum(0);
    bar.Maximum(-80);
    EXPECT_EQ(bar.ThumbLength(), 0);
    Press({116, 25});
    Send(WM_TIMER, ToParam(bar.Handle()));
    Release({116, 25});
    EXPECT_THAT(told, IsEmpty());

    bar.Maximum(100);
    bar.Position(50);
    for (const int width : {50, 30, 0}) {
        bar.Width(width);
        EXPECT_EQ(bar.ThumbOffset(), 10);
        EXPECT_EQ(bar.PositionFromPixel(11), 100);
    }
}

TEST_F(ScrollBarTest, ItsRoutineMayReleaseIt) {
    Open();
    auto doomed = std::make_unique<ScrollBar>();
    doomed->Create(window, {20, 20, 100, 10});
    doomed->SetOnScroll([&](int) { doomed.reset(); });
    Drag({35, 25}, {60, 25});
    EXPECT_EQ(doomed, nullptr);
}

}  // namespace
}  // namespace limitup
