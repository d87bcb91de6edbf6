#include "ui/framework/composition.h"

#include <memory>

#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/raw_memory.h"

namespace limitup {
namespace {

using testing::ElementsAre;

constexpr RectF kBox{20, 40, 30, 21};
constexpr Point kInBox{25, 45};
constexpr ArgbColour kGround = 0xFEFEFEFE;
constexpr ArgbColour kRed = ProbeControl::kRed;
constexpr ArgbColour kGreen = ProbeControl::kGreen;
constexpr ArgbColour kBlue = ProbeControl::kBlue;

class CompositionTest : public HostTest {
protected:
    void SetUp() override { Open(); }

    COLORREF OnScreen(Point point) const {
        return GetPixel(WindowDc(window).Get(), point.x, point.y);
    }

    ProbeControl control, other;
};

TEST_F(CompositionTest, AChildCoversItsParentIsCutToItAndHidesWithIt) {
    control.Create(window, kBox);
    other.Create(control.Handle(), {40, 40, 30, 10}, kBlue);
    EXPECT_THAT(Pixel({39, 45}), IsColour(kRed));
    EXPECT_THAT(Pixel({49, 45}), IsColour(kBlue));
    EXPECT_THAT(Pixel({50, 45}), IsColour(kGround));
    EXPECT_EQ(OnScreen({49, 45}), RGB(0, 0, 255));

    control.Visible(false);
    Pump();
    EXPECT_THAT(Pixel({49, 45}), IsColour(kGround));
}

TEST_F(CompositionTest, ControlsStayInsideTheFrame) {
    const std::uint32_t frame = Pixel({6, 100});
    control.Create(window, {0, 0, 400, 300});
    EXPECT_EQ(Pixel({6, 100}), frame);
    EXPECT_THAT(Pixel({7, 100}), IsColour(kRed));
}

TEST_F(CompositionTest, OpacityAndTheDisabledLook) {
    control.Create(window, kBox, 0xFF000000);
    control.Disabled(true);
    Pump();
    EXPECT_THAT(Pixel(kInBox), IsColour(0xFF7F7F7F));

    control.answers[ControlMessage::QueryDisabledLook] = 0;
    control.Opacity(204);
    Pump();
    EXPECT_THAT(Pixel(kInBox), IsColour(0xFF333333));
}

TEST_F(CompositionTest, OnlyTheDirtyAreaIsComposedAndPresented) {
    control.Create(window, kBox);
    other.Create(window, {30, 100, 10, 10});
    other.Disabled(true);
    Pump();
    other.TakeMessages();
    control.colour = kBlue;
    control.SuspendRedraw();
    control.Render();
    EXPECT_THAT(Pixel(kInBox), IsColour(kRed));

    SendRepaint(host.Handle(), {20, 40, 10, 100});
    EXPECT_THAT(Pixel({29, 45}), IsColour(kBlue));
    EXPECT_THAT(Pixel({30, 45}), IsColour(kRed));
    EXPECT_EQ(OnScreen({29, 45}), RGB(0, 0, 255));
    EXPECT_THAT(other.TakeMessages(), testing::IsEmpty()) << "It only touches the area.";
}

TEST_F(CompositionTest, ThePlainLoopsGiveThePixelsOfGdiplus) {
    control.Create(window, kBox, 0xB0208040);
    control.Opacity(150);
    Pump();

    DibSurface longWay;
    CreateBackBuffer(longWay, kWindowSize);
    CopyPixels(longWay.Pixels(), longWay.Bounds(), State().backgroundLayer.Pixels());
    DrawImageWithOpacity(longWay.Graphics(), StateOf(control.Handle())->surface.Image(), kBox, 150);
    EXPECT_LE(ChannelDistance(longWay.Pixels(), State().backBuffer.Pixels()), 3);
}

TEST_F(CompositionTest, AOnePixelSurfaceIsStretchedOverTheBounds) {
    control.ControlBase::Create(window, kBox, ControlType::OnePixel, {.visible = true});
    control.Width(60);
    EXPECT_EQ(StateOf(control.Handle())->surface.Bounds(), (Rect{0, 0, 1, 1}));
    EXPECT_THAT(Pixel({21, 41}), testing::Not(IsColour(kGround)));
}

TEST_F(CompositionTest, MovingRepaintsBothAreasAndTakesDescendantsAlong) {
    control.Create(window, kBox);
    other.Create(control.Handle(), {22, 42, 5, 5}, kBlue);
    other.TakeMessages();
    control.Move({.x = 120, .y = 140});
    EXPECT_THAT(Pixel(kInBox), IsColour(kGround));
    EXPECT_THAT(Pixel({122, 142}), IsColour(kBlue));
    EXPECT_THAT(other.TakeMessages(), testing::IsEmpty());

    control.Width(0);
    EXPECT_THAT(Pixel({122, 142}), IsColour(kGround));
    control.Width(30);
    EXPECT_THAT(Pixel({140, 150}), IsColour(kRed));
}

TEST_F(CompositionTest, AMoveNeverWaitsAndIsShownWhenPaintingResumes) {
    other.Move({1, 2, 3, 4});
    EXPECT_EQ(other.Bounds(), (RectF{1, 2, 3, 4}));

    control.Create(window, kBox);
    State().SuspendPainting();
    control.Left(120);
    control.Left(220);
    EXPECT_THAT(Pixel(kInBox), IsColour(kRed));

    State().ResumePainting();
    EXPECT_THAT(Pixel(kInBox), IsColour(kGround));
    EXPECT_EQ(OnScreen({225, 45}), RGB(255, 0, 0));
}

TEST_F(CompositionTest, APostedRepaintFollowsALiveControlAndOutlivesAReleasedOne) {
    control.Create(window, kBox);
    control.Invalidate();
    control.Move({.x = 120}, Redraw::No);
    Pump();
    EXPECT_THAT(Pixel({125, 45}), IsColour(kRed));

    std::make_unique<ProbeControl>()->Create(window, {200, 40, 30, 30});
    EXPECT_THAT(Pixel({205, 45}), IsColour(kRed));
    Pump();
    EXPECT_THAT(Pixel({205, 45}), IsColour(kGround));
}

TEST_F(CompositionTest, AQueryMayReleaseTheControlAndItsNeighbourOrEndTheWindow) {
    auto asked = std::make_unique<ProbeControl>();
    asked->Create(window, kBox);
    other.Create(window, kBox, kGreen);
    control.Create(window, {20, 40, 10, 10}, kBlue);
    asked->Disabled(true);
    Pump();
    asked->BindEvent(ControlMessage::QueryDisabledLook, [&](const Event&) {
        asked.reset();
        other.Destroy();
    });
    RepaintRect(host.Handle(), kBox);
    EXPECT_THAT(Pixel(kInBox), IsColour(kBlue));
    EXPECT_THAT(Pixel({45, 45}), IsColour(kGround));

    control.BindEvent(ControlMessage::QueryDisabledLook,
                      [&](const Event&) { DestroyWindow(window); });
    control.Disabled(true);
    Pump();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(CompositionTest, APassClearsOnlyItsRectAndWithoutCommitNeitherClearsNorShows) {
    control.Create(window, kBox);
    EndControlPaint(
        *BeginControlPaint(control.Handle(), {.rect = RectF{0, 0, 10, 21}, .commit = true}));
    EXPECT_THAT(Pixel({29, 45}), IsColour(kGround));
    EXPECT_THAT(Pixel({30, 45}), IsColour(kRed));

    const auto paint = BeginControlPaint(control.Handle());
    EXPECT_EQ(paint->surface->Pixels().At(15, 5), kRed);
    paint->surface->Clear();
    EndControlPaint(*paint);
    Pump();
    EXPECT_THAT(Pixel({30, 45}), IsColour(kRed));
    EXPECT_FALSE(BeginControlPaint(ControlHandle::None));
}

class TransitionTest : public CompositionTest {
protected:
    /// Starts a change from red to blue in five frames.
    void Start(TransitionKind kind) {
        control.Destroy();
        control.Create(window, kBox);
        Pump();
        control.TransitionStyle(kind);
        control.TransitionFrames(5, 10);
        control.colour = kBlue;
        control.TakeMessages();
        control.Render();
    }

    bool ReachFrame(int frame) {
        return PumpUntil([&] { return control.TransitionFrame() == frame; });
    }
};

TEST_F(TransitionTest, ACrossFadeBlendsFrameByFrameAndThenReportsItsEnd) {
    Start(TransitionKind::CrossFade);
    EXPECT_THAT(control.TakeMessages(), ElementsAre(WM_PAINT, ControlMessage::TransitionStarted));
    EXPECT_THAT(Pixel(kInBox), IsColour(kRed));

    int frame = 0;
    for (const ArgbColour expected : {0xFFCC0033, 0xFF990066, 0xFF660099, 0xFF3300CC, kBlue}) {
        EXPECT_FALSE(control.Received(ControlMessage::TransitionFinished));
        ASSERT_TRUE(ReachFrame(++frame));
        EXPECT_THAT(Pixel(kInBox), IsColour(expected));
    }
    EXPECT_TRUE(control.Received(ControlMessage::TransitionFinished));
    EXPECT_FALSE(StateOf(control.Handle())->snapshot);
}

TEST_F(TransitionTest, ASlidePushesTheOldLookOutAndStaysInsideTheBounds) {
    struct Case {
        TransitionKind kind;
        Point lastNew, firstOld, beyond;
    };
    const Case cases[] = {{TransitionKind::SlideFromTop, {25, 47}, {25, 48}, {25, 61}},
                          {TransitionKind::SlideFromBottom, {25, 53}, {25, 52}, {25, 39}},
                          {TransitionKind::SlideFromLeft, {31, 45}, {32, 45}, {50, 45}},
                          {TransitionKind::SlideFromRight, {38, 45}, {37, 45}, {19, 45}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.kind));
        Start(test.kind);
        ASSERT_TRUE(ReachFrame(2));
        RepaintRect(host.Handle(), {0, 0, 400, 300});
        EXPECT_THAT(Pixel(test.lastNew), IsColour(kBlue));
        EXPECT_THAT(Pixel(test.firstOld), IsColour(kRed));
        EXPECT_THAT(Pixel(test.beyond), IsColour(kGround));
    }
}

TEST_F(TransitionTest, ANewPaintCutsItShortAndStartsFromTheLookItLedTo) {
    Start(TransitionKind::CrossFade);
    ASSERT_TRUE(ReachFrame(2));
    control.colour = kGreen;
    control.Render();
    EXPECT_THAT(Pixel(kInBox), IsColour(kBlue));
    ASSERT_TRUE(ReachFrame(1));
    EXPECT_THAT(Pixel(kInBox), IsColour(0xFF0033CC));
    EXPECT_FALSE(control.Received(ControlMessage::TransitionFinished));
}

TEST_F(TransitionTest, AClassMayDrawTheFramesItself) {
    Start(TransitionKind::CrossFade);
    control.answers[ControlMessage::DrawTransitionFrame] = 1;
    control.BindEvent(ControlMessage::DrawTransitionFrame, [](const Event& event) {
        const auto frame = ReadAt<FrameContext>(event.lParam);
        EXPECT_EQ(frame.rect, kBox);
        FillRectF(frame.graphics, {0, 0, 400, 300}, kGreen);
    });
    ASSERT_TRUE(ReachFrame(1));
    EXPECT_THAT(Pixel(kInBox), IsColour(kGreen));
    EXPECT_THAT(Pixel({100, 100}), IsColour(kGround));
}

}  // namespace
}  // namespace limitup
