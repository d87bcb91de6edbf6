#include "ui/framework/drawing/shapes.h"

#include <array>
#include <set>

#include "drawing_fixture.h"

namespace limitup {
namespace {

class Shapes : public DrawingFixture {
protected:
    // With smoothing off, Windows and Wine agree on which pixels a shape covers.
    Shapes() { GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeNone); }

    ArgbColour At(int x, int y) const { return surface.Pixels().At(x, y); }
    Rect Ink() const { return InkBounds(surface.Pixels()); }

    static constexpr RectF kBox{2, 3, 30, 20};
    Surface surface{{40, 30}};
    GpGraphics* graphics = surface.Graphics();
};

TEST_F(Shapes, EachBorderStyleColoursItsFourEdges) {
    const struct {
        BorderStyle style;
        std::optional<ArgbColour> colour;
        ArgbColour topAndLeft;
        ArgbColour bottomAndRight;
    } cases[] = {
        {BorderStyle::None, kSolidRed, kNoColour, kNoColour},
        {BorderStyle::Sunken, kSolidRed, 0xA0000000, 0xF5FFFFFF},
        {BorderStyle::Raised, kSolidRed, 0xF5FFFFFF, 0xA8000000},
        {BorderStyle::Flat, {}, 0xFE646464, 0xFE646464},
        {BorderStyle::Flat, kSolidRed, kSolidRed, kSolidRed},
        {BorderOfColour(kSolidBlue), kSolidRed, kSolidBlue, kSolidBlue},
    };
    for (const auto& [style, colour, topAndLeft, bottomAndRight] : cases) {
        SCOPED_TRACE(static_cast<int>(style));
        surface.Clear();
        DrawFrame(graphics, kBox, style, colour);
        EXPECT_THAT((std::array{At(15, 3), At(2, 12)}), testing::Each(IsColour(topAndLeft)));
        EXPECT_THAT((std::array{At(15, 22), At(31, 12)}), testing::Each(IsColour(bottomAndRight)));
        EXPECT_EQ(At(15, 12), kNoColour);
        EXPECT_EQ(Ink(), style == BorderStyle::None ? Rect{} : Truncated(kBox));
    }
}

TEST_F(Shapes, ADashedFrameHasGaps) {
    DrawFrame(graphics, kBox, BorderStyle::Dashed);
    std::set<ArgbColour> alongTheTop;
    for (int x = 4; x < 30; ++x) alongTheTop.insert(At(x, 3));
    EXPECT_THAT(alongTheTop, testing::ElementsAre(kNoColour, 0x78000000));
}

TEST_F(Shapes, LitEdgesAreHalfAsWideAsShadedOnes) {
    DrawFrame(graphics, kBox, BorderStyle::Sunken, {}, 4);
    int shaded = 0;
    int lit = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        if (At(15, y) != kNoColour) ++(IsColourDark(At(15, y)) ? shaded : lit);
    }
    EXPECT_EQ(shaded, 4);
    EXPECT_EQ(lit, 2);
}

TEST_F(Shapes, FillsStopOnePixelShortAndRoundedOnesSpareTheCorners) {
    const Rect filled{2, 3, 29, 19};
    FillRectF(graphics, kBox, kSolidRed);
    EXPECT_EQ(Ink(), filled);
    const Surface square = surface;

    surface.Clear();
    FillRoundRect(graphics, kBox, 0.9f, kSolidRed);
    EXPECT_EQ(ChannelDistance(surface.Pixels(), square.Pixels()), 0);

    surface.Clear();
    FillRoundRect(graphics, kBox, 12.7f, kSolidRed);
    EXPECT_EQ(Ink(), filled);
    EXPECT_THAT((std::array{At(2, 3), At(30, 3), At(2, 21), At(30, 21)}), testing::Each(kNoColour));
    EXPECT_EQ(At(5, 6), kSolidRed) << "12 is a diameter, not a radius";
}

TEST_F(Shapes, ARoundFrameIsClosedAndMeetsItsRectangle) {
    DrawRoundFrame(graphics, kBox, 10, kSolidRed);
    EXPECT_EQ(Ink(), Truncated(kBox));
    EXPECT_THAT((std::array{At(15, 3), At(2, 12), At(15, 22), At(31, 12)}),
                testing::Each(kSolidRed));
    EXPECT_THAT((std::array{At(2, 3), At(15, 12)}), testing::Each(kNoColour));
}

TEST_F(Shapes, AGradientRunsDownwardsUnlessToldOtherwise) {
    const auto red = [this](int x, int y) { return SplitArgb(At(x, y)).red; };
    FillGradient(graphics, kBox, kSolidRed, kSolidBlue);
    EXPECT_EQ(Ink(), (Rect{2, 3, 29, 19}));
    EXPECT_GT(red(15, 3), 240);
    EXPECT_LT(red(15, 21), 40);
    EXPECT_EQ(At(3, 12), At(29, 12));

    FillGradient(graphics, kBox, kSolidRed, kSolidBlue, Gdiplus::LinearGradientModeHorizontal);
    EXPECT_GT(red(3, 12), red(29, 12) + 200);
}

TEST_F(Shapes, PolygonsCloseThemselvesAndLinesHaveTheirWidth) {
    FillPolygon(graphics, {}, kSolidRed);
    DrawPolygon(graphics, {}, kSolidRed);
    EXPECT_EQ(Ink(), Rect{});

    const PointF triangle[] = {{2, 2}, {22, 2}, {2, 22}};
    FillPolygon(graphics, triangle, kSolidRed);
    DrawPolygon(graphics, triangle, kSolidBlue);
    EXPECT_EQ(At(6, 6), kSolidRed);
    EXPECT_EQ(At(2, 12), kSolidBlue);
    EXPECT_EQ(At(18, 18), kNoColour);

    for (const int width : {1, 3}) {
        surface.Clear();
        StrokeLine(graphics, kSolidRed, {5, 10}, {25, 10}, static_cast<float>(width));
        EXPECT_EQ(Ink().x, 5);
        EXPECT_EQ(Ink().height, width);
    }
}

}  // namespace
}  // namespace limitup
