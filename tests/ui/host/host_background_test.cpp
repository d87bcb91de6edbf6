#include <set>

#include "support/host_fixture.h"
#include "support/probe_control.h"
#include "support/sample_pictures.h"
#include "ui/framework/properties.h"
#include "ui/host/window_traits.h"

namespace limitup {
namespace {

constexpr Rgb kGreenTheme = 0x00FF00;
constexpr ArgbColour kGreen = 0xFE00FE00;
constexpr ArgbColour kRed = 0xFFFF0000;
constexpr ArgbColour kBlue = 0xFF0000FF;
constexpr Point kMiddle{200, 150};

/// Red, with a blue right half.
ByteSet TwoColours(int side) {
    Picture picture{side, side};
    for (int i = 0; i < side * side; ++i)
        picture.pixels.push_back(i % side < side / 2 ? kRed : kBlue);
    return EncodePng(picture);
}

class HostBackgroundTest : public HostTest {
protected:
    bool ShowsPoint(Point point) const {
        const OwnedGdiRegion region(CreateRectRgn(0, 0, 0, 0));
        return GetWindowRgn(window, region.Get()) == ERROR ||
               PtInRegion(region.Get(), point.x, point.y);
    }

    int AlphaAt(Point point) const { return SplitArgb(Pixel(point)).alpha; }

    const ByteSet image = TwoColours(40);
};

TEST_F(HostBackgroundTest, TheThemeIsTheGivenColourOrElseTheImagesMeanOrElseBlack) {
    Open({.image = image, .colour = kGreenTheme});
    EXPECT_EQ(State().themeColour, kGreenTheme);
    host.SetBackground({.image = image});
    EXPECT_EQ(State().themeColour, RgbColour(127, 0, 127));
    host.SetBackground();
    EXPECT_EQ(State().themeColour, RgbColour(127, 0, 127));
    host.SetBackground({.image = ByteView()});
    EXPECT_THAT(Pixel({10, 40}), IsColour(0xFE000000));
}

TEST_F(HostBackgroundTest, EachImageModePlacesThePicture) {
    struct Case {
        BackgroundImageMode mode;
        Point red, blue, ground;
    };
    const Case cases[] = {{BackgroundImageMode::Natural, {24, 44}, {25, 44}, {46, 44}},
                          {BackgroundImageMode::Centre, {180, 130}, {219, 169}, {179, 130}}};
    for (const Case& test : cases) {
        Open({.image = image,
              .colour = kGreenTheme,
              .caption = CaptionFlags::None,
              .imageMode = test.mode,
              .edgeGlow = false});
        EXPECT_THAT(Pixel(test.red), IsColour(kRed));
        EXPECT_THAT(Pixel(test.blue), IsColour(kBlue));
        EXPECT_THAT(Pixel(test.ground), IsColour(kGreen));
    }
    Open({.image = image, .imageMode = BackgroundImageMode::Stretch});
    EXPECT_THAT(Pixel({300, 250}), IsColour(kBlue));
    Open({.image = image, .colour = kGreenTheme, .imageMode = BackgroundImageMode{7}});
    EXPECT_THAT(Pixel({24, 44}), IsColour(kGreen));
}

TEST_F(HostBackgroundTest, TheGlowFadesTheImagesEdgesIntoTheTheme) {
    const ByteSet large = TwoColours(240);
    const auto greenAt = [&](Point point) { return SplitArgb(Pixel(point)).green; };
    Open({.image = large, .colour = kGreenTheme});
    EXPECT_EQ(greenAt({20, 100}), 0);
    EXPECT_GT(greenAt({243, 100}), 235);
    EXPECT_GT(greenAt({20, 243}), 235);
    Open({.image = large, .colour = kGreenTheme, .imageMode = BackgroundImageMode::Centre});
    EXPECT_EQ(greenAt(kMiddle), 0);
    EXPECT_GT(greenAt({81, 150}), 235);
    EXPECT_GT(greenAt({200, 31}), 235);
}

TEST_F(HostBackgroundTest, AnOpaqueWindowIsCutToItsFrameAndALayeredOneCastsAShadow) {
    Open({.colour = kGreenTheme});
    EXPECT_FALSE(ShowsPoint({5, 100}) || ShowsPoint({6, 6}) || ShowsPoint({394, 100}));
    EXPECT_TRUE(ShowsPoint({6, 100}) && ShowsPoint({393, 100}));
    EXPECT_THAT(Pixel({6, 100}), IsColour(0xFF4D804D));
    EXPECT_THAT(Pixel({7, 100}), IsColour(0xFF66FF66));
    EXPECT_EQ(AlphaAt({5, 100}), 0);

    Open({.colour = kGreenTheme, .frameStyle = FrameStyle::Square});
    EXPECT_TRUE(ShowsPoint({6, 6}));

    Open({.colour = kGreenTheme, .alpha = 128});
    EXPECT_TRUE(HasStyleBits(window, WS_EX_LAYERED, StyleWord::Extended) && ShowsPoint({0, 0}));
    EXPECT_THAT(Pixel(kMiddle), IsColour(0x80008000));
    EXPECT_THAT((std::vector{AlphaAt({5, 100}), AlphaAt({4, 100}), AlphaAt({3, 100}),
                             AlphaAt({2, 100}), AlphaAt({1, 100})}),
                testing::ElementsAre(45, 25, 10, 5, 0));
    host.SetShadowColour(0x0000FF);
    host.SetBackground({.image = image});
    EXPECT_THAT(Pixel({5, 100}), IsColour(0x2D2D0000));
    SetProperty(host.Handle(), HostProperty{29}, -1);  // The default, black.
    host.SetBackground();
    EXPECT_THAT(Pixel({5, 100}), IsColour(0x2D000000));
    EXPECT_THAT(Pixel({8, 8}), testing::Not(IsColour(kRed)));
    EXPECT_EQ(AlphaAt(kMiddle), 128);
}

TEST_F(HostBackgroundTest, WithoutAFrameOnlyTheImageAndTheHookDraw) {
    host.SetPaintHook([](HWND, GpGraphics* graphics, Size size) {
        FillRectF(graphics, MakeRectF(size.width - 10, 0, 10, 10), kGreen);
    });
    Open({.image = image,
          .caption = CaptionFlags::None,
          .alpha = 100,
          .frameStyle = FrameStyle::None});
    EXPECT_THAT(Pixel({0, 0}), IsColour(kRed));
    EXPECT_THAT(Pixel({395, 5}), IsColour(kGreen));
    EXPECT_EQ(Pixel(kMiddle), 0U);

    Open({.image = image, .frameStyle = FrameStyle::None, .margins = {20, 10, 30, 30}});
    EXPECT_THAT(Pixel({19, 299}), IsColour(kRed));
    EXPECT_THAT(Pixel(kMiddle), IsColour(kBlue));
    EXPECT_TRUE(ShowsPoint({0, 0}));
}

TEST_F(HostBackgroundTest, ABorrowedImageIsShownOnlyWhileItsWindowLives) {
    OwnedWindow source = MakeWindow();
    HostWindow lender;
    lender.Attach(source.Get(), {.image = image, .colour = kGreenTheme});
    const HostOptions borrowing{
        .caption = CaptionFlags::None, .edgeGlow = false, .backgroundSource = source.Get()};
    Open(borrowing);
    Open(borrowing);  // The first borrower's end leaves the image to its owner.
    EXPECT_THAT(Pixel({20, 40}), IsColour(kRed));

    source.Reset();
    host.SetBackground();
    EXPECT_THAT(Pixel({20, 40}), IsColour(kGreen));
}

TEST_F(HostBackgroundTest, AFadeInBlendsOntoTheScreenAndThenResumesPainting) {
    Open({.colour = kBlack, .caption = CaptionFlags::None});
    ProbeControl control;
    control.Create(window, {20, 40, 30, 30});
    host.SetBackground({.colour = kWhite, .present = PresentMode::FadeIn});
    control.Left(100);
    std::set<COLORREF> seen;
    ASSERT_TRUE(PumpUntil([&] {
        seen.insert(GetPixel(HostWindowDC(host.Handle()), kMiddle.x, kMiddle.y));
        return !State().IsPaintingSuspended();
    }));
    EXPECT_EQ(seen.size(), 6U);
    EXPECT_EQ(*seen.rbegin(), RGB(254, 254, 254));
    EXPECT_THAT(Pixel({105, 45}), IsColour(kRed));

    Open({.alpha = 200});
    host.SetBackground({.present = PresentMode::FadeIn});
    ASSERT_TRUE(PumpUntil([&] { return !State().IsPaintingSuspended(); }));
    host.SetBackground({.present = PresentMode::FadeIn});  // The window's end cuts this one short.
}

TEST_F(HostBackgroundTest, BlurIsNeverAskedForAnOpaqueOrFramelessWindow) {
    Open();
    EXPECT_FALSE(EnableBlurBehind(window, {6, 6, 99, 99}, 6, FrameStyle::Rounded, kOpaqueWindow));
    EXPECT_FALSE(EnableBlurBehind(window, {6, 6, 99, 99}, 6, FrameStyle::None, 200));
}

}  // namespace
}  // namespace limitup
