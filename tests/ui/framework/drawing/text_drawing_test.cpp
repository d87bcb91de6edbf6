#include "ui/framework/drawing/text_drawing.h"

#include "drawing_fixture.h"
#include "runtime/system_handles.h"
#include "support/gdi_census.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/text_format.h"

namespace limitup {
namespace {

class TextDrawing : public DrawingFixture {
protected:
    TextDrawing() { format.Create(0); }

    TextRun RunOf(std::wstring_view text) const { return {text, font.Get(), format.Handle()}; }

    Surface Drawn(ArgbColour colour, TextEffect effect, ArgbColour effectColour = kNoColour,
                  const RectF& rect = {10, 10, 100, 30}) const {
        Surface target({120, 50});
        DrawTextWithEffect(target.Graphics(), rect, RunOf(L"涨停"), colour, effect, effectColour);
        return target;
    }

    const OwnedFont font = MakeFont("宋体"_t, 20);
    TextFormat format;
    const Surface surface{{1, 1}};
    GpGraphics* graphics = surface.Graphics();
};

TEST_F(TextDrawing, AFontAnswersWhatItWasMadeWith) {
    const TextValue family = FontFamilyName(font.Get());
    const OwnedFont bold = MakeFont(family, 12.5f, Gdiplus::FontStyleBold);
    EXPECT_EQ(FontFamilyName(bold.Get()), family);
    EXPECT_EQ(FontSizeOf(bold.Get()), 12.5f);
    EXPECT_EQ(FontStyleOf(bold.Get()), Gdiplus::FontStyleBold);
    EXPECT_NEAR(FontHeightOf(graphics, bold.Get()), 14, 2) << "in pixels, not points";

    const OwnedFont none = MakeFont("No Such Family"_t, 12);
    EXPECT_FALSE(none);
    EXPECT_EQ(FontFamilyName(none.Get()), ""_t);
    EXPECT_EQ(FontSizeOf(none.Get()), 0);
    EXPECT_EQ(FontStyleOf(none.Get()), 0);
    EXPECT_EQ(FontHeightOf(graphics, none.Get()), 0);
}

TEST_F(TextDrawing, MeasuringEndsWithTheViewAndWrapsInTheLayout) {
    const std::wstring_view text = L"涨停 股池";
    const RectF whole = MeasureString(graphics, RunOf(text), {}).value();
    const RectF half = MeasureString(graphics, RunOf(text.substr(0, 2)), {}).value();
    EXPECT_NEAR(whole.width - half.width, 50, 4);
    EXPECT_GT(MeasureString(graphics, RunOf(text), {0, 0, 65, 0})->height, whole.height * 1.5);
    EXPECT_FALSE(MeasureString(graphics, RunOf(L""), {}));
    EXPECT_FALSE(MeasureString(graphics, {text}, {}));
}

// GDI+ keeps a sixth of the font's size clear on either side of the layout box, 3.3 pixels here.
TEST_F(TextDrawing, ABoxWithNoRoomInsideItsMarginsShowsNothingAndLeavesNothingBehind) {
    const int before = CountGdiObjects(OBJ_MEMDC);
    {
        const OwnedMemoryDc counted(CreateCompatibleDC(nullptr));
        ASSERT_EQ(CountGdiObjects(OBJ_MEMDC), before + 1) << "the census must see it";
    }
    const Surface target({20, 40});
    for (const float width : {1.0f, 4.0f, 7.0f}) {
        const RectF box{0, 0, width, 30};
        EXPECT_EQ(MeasureString(target.Graphics(), RunOf(L"涨停"), box), RectF{}) << width;
        DrawTextWithEffect(target.Graphics(), box, RunOf(L"涨停"), kSolidRed, TextEffect::Glow);
    }
    EXPECT_EQ(InkBounds(target.Pixels()), Rect{});
    EXPECT_EQ(CountGdiObjects(OBJ_MEMDC), before) << "memory device contexts were left alive";
    EXPECT_GT(MeasureString(target.Graphics(), RunOf(L"涨停"), {0, 0, 30, 30})->width, 0);
}

TEST_F(TextDrawing, ACharacterRangeHasItsPlaceAndItsRegion) {
    const RectF layout{100, 50, 500, 40};
    const RectF first = MeasureCharRange(graphics, RunOf(L"涨停股池"), {0, 1}, layout).value();
    OwnedRegion region;
    const RectF rest =
        MeasureCharRange(graphics, RunOf(L"涨停股池"), {1, 3}, layout, &region).value();
    EXPECT_NEAR(first.x, 103, 3);
    EXPECT_NEAR(rest.x, first.Right(), 1);
    EXPECT_NEAR(rest.width, 60, 2);
    Gdiplus::RectF bounds;
    ASSERT_EQ(GdipGetRegionBounds(region.Get(), graphics, &bounds), Gdiplus::Ok);
    EXPECT_EQ(FromGdiplus(bounds), rest);

    EXPECT_FALSE(MeasureCharRange(graphics, RunOf(L""), {0, 1}, layout, &region));
    EXPECT_FALSE(region);
}

TEST_F(TextDrawing, AnOutlineReachesOnePixelAndAGlowFurther) {
    const Surface plain = Drawn(kSolidRed, TextEffect::None);
    const RectF text = MakeRectF(InkBounds(plain.Pixels()));
    ASSERT_GT(text.width, 30);
    const Rect outline = InkBounds(Drawn(kSolidRed, TextEffect::Outline).Pixels());
    EXPECT_EQ(MakeRectF(outline), InsetRectF(text, -1));
    const Rect glow = InkBounds(Drawn(kSolidRed, TextEffect::Glow).Pixels());
    EXPECT_EQ(MakeRectF(Intersection(glow, Truncated(text))), text);
    EXPECT_GT(glow.width, outline.width);

    const Surface unknownEffect =
        Drawn(kSolidRed, TextEffect{2}, kSolidBlue, {10.7f, 10.9f, 100.9f, 30.5f});
    EXPECT_EQ(ChannelDistance(unknownEffect.Pixels(), plain.Pixels()), 0);
}

TEST_F(TextDrawing, TheHaloContrastsWithTheTextUnlessItIsGiven) {
    for (const auto& [text, halo] :
         {std::pair{0xFFBFBFBF, MakeArgb(kWhite, 85)}, {0xFFC0C0C0, MakeArgb(kBlack, 75)}}) {
        const Surface automatic = Drawn(text, TextEffect::Outline);
        EXPECT_EQ(
            ChannelDistance(automatic.Pixels(), Drawn(text, TextEffect::Outline, halo).Pixels()),
            0);
        EXPECT_GT(ChannelDistance(automatic.Pixels(),
                                  Drawn(text, TextEffect::Outline, kSolidRed).Pixels()),
                  100);
    }
}

}  // namespace
}  // namespace limitup
