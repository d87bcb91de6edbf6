#include "ui/host/picture_box.h"

#include <array>

#include "resources/pictures.h"
#include "support/host_fixture.h"
#include "support/sample_gif.h"
#include "ui/framework/drawing/image_frames.h"

namespace limitup {
namespace {

constexpr std::array<ArgbColour, 3> kFrames{0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
/// Ten minutes: a test that wants the next frame sends the tick itself.
constexpr int kNever = 60'000;

/// Lets a test see what the control itself has drawn.
struct OpenPictureBox : PictureBox {
    ~OpenPictureBox() override { EndLife(); }
    ConstPixelView Drawn() const { return OwnSurface().Pixels(); }
};

class PictureBoxTest : public HostTest {
protected:
    PictureBoxTest() { Open(); }

    void Play(const ByteSet& gif, bool animate = true) {
        box.Create(window, kBounds, gif, {.animate = animate, .drawMode = ImageDrawMode::Natural});
    }
    void Tick() { Send(WM_TIMER, ToParam(box.Handle())); }
    ArgbColour Shown() const { return Pixel({20, 40}); }

    static constexpr RectF kBounds{20, 40, 60, 40};
    const ByteSet slowGif = MakeGif({kNever, kNever, kNever});
    OpenPictureBox box;
};

TEST_F(PictureBoxTest, EachDrawModePlacesTheImage) {
    const Surface image = ImageFromBytes(pictures::kComboFrame);
    const RectF whole{0, 0, 60, 40};
    const auto expectLook = [&](const PictureOptions& options, const auto& draw) {
        SCOPED_TRACE(static_cast<int>(options.drawMode));
        const Surface expected({60, 40});
        draw(expected.Graphics());
        box.Create(window, kBounds, pictures::kComboFrame, options);
        EXPECT_LE(ChannelDistance(box.Drawn(), expected.Pixels()), 2);
        box.Destroy();
    };
    const auto over = [&](RectF rect) {
        return [&image, rect](GpGraphics* on) { DrawImageRect(on, image.Image(), rect); };
    };
    expectLook({}, over(whole));
    expectLook({.drawMode = ImageDrawMode::Natural}, over({0, 0, 40, 26}));
    expectLook({.drawMode = ImageDrawMode::Centre}, over({10, 7, 40, 26}));
    expectLook({.drawMode = ImageDrawMode::NineGrid}, over({0, 0, 40, 26}));
    expectLook({.drawMode = ImageDrawMode::NineGrid, .nineGridCentre = {5, 5, 8, 9}},
               [&](GpGraphics* on) {
                   DrawNineSlice(on, image.Image(), whole, {5, 5, 3, 4});
               });
    expectLook({.drawMode = ImageDrawMode{7}}, [](GpGraphics*) {});
}

TEST_F(PictureBoxTest, BytesThatDoNotDecodeLeaveBackColourAndBorder) {
    const ByteSet junk{1, 2, 3};
    box.Create(window, kBounds, junk,
               {.backColour = kFrames[0], .border = BorderOfColour(kFrames[2])});
    EXPECT_EQ(box.Image(), junk);
    EXPECT_THAT(Pixel({50, 60}), IsColour(kFrames[0]));
    EXPECT_THAT(Pixel({50, 40}), IsColour(kFrames[2]));
    box.BackColour(kFrames[1]);
    EXPECT_THAT(Pixel({50, 60}), IsColour(kFrames[1]));
}

TEST_F(PictureBoxTest, AnIconIsShownUntilBytesReplaceIt) {
    box.CreateFromIcon(window, kBounds, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_GT(InkBounds(box.Drawn()).width, 40);
    EXPECT_TRUE(box.Image().empty());
    box.Image(ByteSet{1, 2, 3});
    EXPECT_EQ(InkBounds(box.Drawn()), Rect{});
}

TEST_F(PictureBoxTest, TheFocusFrameComesWithTheNextPaint) {
    box.Create(window, kBounds, {});
    Key(VK_TAB);
    EXPECT_EQ(InkBounds(box.Drawn()), Rect{});
    box.Render();
    EXPECT_EQ(InkBounds(box.Drawn()), (Rect{0, 0, 60, 40}));
}

TEST_F(PictureBoxTest, FramesLoopOnlyWhileAnimating) {
    Play(slowGif);
    for (const int frame : {0, 1, 2, 0}) {
        EXPECT_EQ(Shown(), kFrames[frame]);
        Tick();
    }
    box.Animate(false);
    Tick();
    box.Render();
    EXPECT_EQ(Shown(), kFrames[0]);
}

TEST_F(PictureBoxTest, TheWaitBeforeAFrameIsItsOwnDelay) {
    Play(MakeGif({kNever, 1, 1}));
    EXPECT_TRUE(PumpUntil([&] { return Shown() == kFrames[2]; }));
}

TEST_F(PictureBoxTest, MissingDelaysAndMendedZeroDelaysAreATenthOfASecond) {
    const LoadedImage gif = LoadedImageFromBytes(MakeGif({7, 0, 300}));
    EXPECT_EQ(ImageFrameCount(gif.image.Get()), 3);
    const ValueArray<int> delays = ImageFrameDelays(gif.image.Get());
    EXPECT_EQ(FrameDelay(delays, 0, true), 70);
    EXPECT_EQ(FrameDelay(delays, 1, false), 0);
    EXPECT_EQ(FrameDelay(delays, 1, true), 100);
    EXPECT_EQ(FrameDelay(delays, 2, false), 3000);
    EXPECT_EQ(FrameDelay(delays, 3, false), 100);
    EXPECT_EQ(FrameDelay(ImageFrameDelays(nullptr), 0, false), 100);
}

TEST_F(PictureBoxTest, ADisabledPictureStandsStillAndThenStartsOver) {
    Play(slowGif);
    Tick();
    box.Disabled(true);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(box.Drawn().At(0, 0), kFrames[1]);
    box.Disabled(false);
    Tick();
    EXPECT_EQ(Shown(), kFrames[0]);
}

TEST_F(PictureBoxTest, FramesWaitForATransitionAndLaterPaintsAreNotAnimated) {
    Play(slowGif);
    box.Image(box.Image(), Transition{.frames = 2, .interval = 1});
    SendMessageW(window, WM_TIMER, ToParam(box.Handle()), 0);
    EXPECT_EQ(box.Drawn().At(0, 0), kFrames[0]);
    ASSERT_TRUE(PumpUntil([&] { return box.TransitionFrames() == 0; }));
    Tick();
    EXPECT_EQ(Shown(), kFrames[1]);
}

TEST_F(PictureBoxTest, AnImageSetWithoutRedrawComesWithTheNextTick) {
    Play(MakeGif({1, 1}));
    box.Image(MakeGif({1, 1, 1}), Transition{}, Redraw::No);
    Tick();
    Tick();
    EXPECT_EQ(Shown(), kFrames[0]) << "it waits for its transition";
    box.Image(MakeGif({1, 1, 1}), {}, Redraw::No);
    EXPECT_TRUE(PumpUntil([&] { return Shown() == kFrames[2]; }));
}

TEST_F(PictureBoxTest, DestroyingStopsTheTimerAndSparesACopy) {
    Play(slowGif);
    const OpenPictureBox copy = box;
    const auto timer = ToParam(box.Handle());
    box.Destroy();
    EXPECT_FALSE(KillTimer(window, timer));
    EXPECT_TRUE(box.Image().empty());
    EXPECT_FALSE(box.Animate());
    EXPECT_EQ(copy.Image(), slowGif);
}

}  // namespace
}  // namespace limitup
