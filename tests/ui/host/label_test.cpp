#include "ui/host/label.h"

#include "support/host_fixture.h"

namespace limitup {
namespace {

constexpr ArgbColour kRed = 0xFFFF0000;
constexpr ArgbColour kBlue = 0xFF0000FF;

/// Records what the hooks of a derived label are told.
struct WatchedLabel : Label {
    ~WatchedLabel() override { EndLife(); }
    using Label::MeasuredSize;

    ConstPixelView Drawn() const { return OwnSurface().Pixels(); }
    Rect Ink() const { return InkBounds(Drawn()); }

    LRESULT PreviewMessage(const Event& event) override {
        return event.message == swallowed ? 7 : kUnhandled;
    }
    void OnCreated() override { measuredAtCreation = MeasuredSize(); }
    void OnTextRect(RectF& rect) override {
        ++textPaints;
        textRect = rect;
        rect.x += indent;
    }

    UINT swallowed = WM_NULL;
    float indent = 0;
    int textPaints = 0;
    RectF textRect;
    Size measuredAtCreation;
};

class LabelTest : public HostTest {
protected:
    LabelTest() { Open(); }

    void Create(const LabelOptions& options = {.text = "涨停"_t}) {
        label.Create(window, {20, 40, 100, 40}, options);
    }

    ArgbColour StrongestPixel() const {
        const ConstPixelView pixels = label.Drawn();
        return *std::max_element(pixels.data, pixels.Address(0, pixels.size.height));
    }

    WatchedLabel label;
};

TEST_F(LabelTest, ALineIsPlacedByBothAlignments) {
    Create();
    const int height = label.measuredAtCreation.height;
    ASSERT_GE(height, 12);
    EXPECT_EQ(label.textRect, MakeRectF(2, (40 - height) / 2, 96, height));
    label.VerticalAlignment(VerticalAlignment::Top);
    EXPECT_EQ(label.textRect.y, 4);
    label.VerticalAlignment(VerticalAlignment::Bottom);
    EXPECT_EQ(label.textRect.Bottom(), 36);

    EXPECT_LT(label.Ink().x, 8);
    label.Alignment(Gdiplus::StringAlignmentFar);
    EXPECT_GT(label.Ink().Right(), 92);
}

TEST_F(LabelTest, SeveralLinesWrapAndAreCutAtThePadding) {
    Create({.text = "涨停 股池 涨停 股池 涨停 股池 涨停 股池 涨停 股池 涨停 股池 涨停 股池"_t});
    EXPECT_LT(label.Ink().height, 16);
    label.MultiLine(true);
    EXPECT_EQ(label.FormatFlags(), 0x6C00);
    EXPECT_LT(label.Ink().y, 6);
    EXPECT_EQ(label.Ink().Bottom(), 38);

    label.FormatFlags(Gdiplus::StringFormatFlagsNoClip);
    label.MultiLine(false);
    EXPECT_EQ(label.FormatFlags(), Gdiplus::StringFormatFlagsNoWrap);
}

TEST_F(LabelTest, EachFontSetterKeepsTheRestAndMeasuresAgain) {
    Create();
    EXPECT_EQ(label.Font().Get(), UiModule::DefaultFont().Get());
    const TextValue family = label.FontName();
    label.FontStyle(Gdiplus::FontStyleBold);
    label.FontSize(24);
    label.FontName("No Such Family"_t);
    EXPECT_EQ(label.FontName(), family);
    EXPECT_EQ(label.FontStyle(), Gdiplus::FontStyleBold);
    EXPECT_EQ(label.FontSize(), 24);
    EXPECT_GE(label.textRect.height, 24);

    label.Font(UiModule::CreateFont(family, 12.5f));
    EXPECT_EQ(label.FontSize(), 12);
    EXPECT_EQ(FontSizeOf(UiModule::DefaultFont().Get()), 12);
}

TEST_F(LabelTest, TheSameTextIsPaintedAgainOnlyForATransition) {
    Create();
    label.Text("涨停"_t);
    EXPECT_EQ(label.textPaints, 1);

    label.Text("涨停"_t, Transition{TransitionKind::SlideFromLeft, 2, 1});
    EXPECT_EQ(label.textPaints, 2);
    EXPECT_EQ(label.TransitionStyle(), TransitionKind::SlideFromLeft);
    EXPECT_EQ(label.TransitionFrames(), 2);
    ASSERT_TRUE(PumpUntil([&] { return label.TransitionFrames() == 0; }));
    label.TextColour(kRed);
    EXPECT_EQ(label.TransitionInterval(), 0);

    const auto before = Pixels({20, 40, 100, 40});
    label.TextW(L"股池");
    EXPECT_EQ(label.Text(), "股池"_t);
    EXPECT_NE(Pixels({20, 40, 100, 40}), before);
}

TEST_F(LabelTest, TheGradientLiesOverTheBorder) {
    Create({.gradientColour1 = kRed, .gradientColour2 = kRed, .border = BorderOfColour(kBlue)});
    EXPECT_GT(SplitArgb(Pixel({70, 40})).red, 100);
    label.GradientColour2(kNoColour);
    EXPECT_GT(SplitArgb(label.Drawn().At(5, 20)).alpha, 230);
    EXPECT_LT(SplitArgb(label.Drawn().At(95, 20)).alpha, 25);
    label.GradientMode({});
    EXPECT_EQ(label.Drawn().At(5, 20), kNoColour);
    EXPECT_THAT(Pixel({70, 40}), IsColour(kBlue));
}

TEST_F(LabelTest, OnlyAutoContrastFollowsTheBackground) {
    Create({.text = "涨停"_t, .textColour = WithAlpha(kRed, 200), .font = {.size = 30}});
    host.SetBackground({.colour = kBlack});
    Pump();
    EXPECT_EQ(label.textPaints, 1);
    label.AutoContrast(true);
    EXPECT_THAT(StrongestPixel(), IsColour(0xC8FFFFFF));
    host.SetBackground({.colour = kWhite});
    Pump();
    EXPECT_THAT(StrongestPixel(), IsColour(0xC8000000));
}

TEST_F(LabelTest, AnOutlineSurroundsTheText) {
    Create({.text = "涨停"_t, .alignment = Gdiplus::StringAlignmentCenter});
    const int plainWidth = label.Ink().width;
    label.Effect(TextEffect::Outline);
    EXPECT_EQ(label.Ink().width, plainWidth + 2);
}

TEST_F(LabelTest, TheFocusFrameNeedsFocusabilityAndAText) {
    Create();
    Key(VK_TAB);
    EXPECT_LT(label.Ink().width, 40);
    label.Focusable(true);
    Key(VK_TAB);
    EXPECT_EQ(label.Ink(), (Rect{0, 0, 100, 40}));
    label.Text({});
    EXPECT_EQ(label.Ink(), Rect{});
}

TEST_F(LabelTest, ADerivedLabelMovesTheTextAndAnswersFirst) {
    Create();
    const int left = label.Ink().x;
    label.indent = 30;
    label.swallowed = WM_PAINT;
    EXPECT_EQ(label.SendEvent(WM_PAINT), 7);
    EXPECT_EQ(label.Ink().x, left);
    label.swallowed = WM_NULL;
    label.Render();
    EXPECT_EQ(label.Ink().x, left + 30);
}

TEST_F(LabelTest, ACopyOutlivesItsSource) {
    Create({.text = "涨停"_t, .font = {.size = 20}, .trimming = Gdiplus::StringTrimmingWord});
    const WatchedLabel copy = label;
    label.Destroy();
    EXPECT_FALSE(label.Font() || label.StringFormat());
    EXPECT_EQ(copy.Text(), "涨停"_t);
    EXPECT_EQ(copy.FontSize(), 20);
    EXPECT_EQ(copy.Trimming(), Gdiplus::StringTrimmingWord);
}

}  // namespace
}  // namespace limitup
