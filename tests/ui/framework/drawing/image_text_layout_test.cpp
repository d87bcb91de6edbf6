#include "ui/framework/drawing/image_text_layout.h"

#include "drawing_fixture.h"

namespace limitup {
namespace {

using CellLayout = DrawingFixture;
using enum ImageTextArrangement;

TEST_F(CellLayout, PlacesEachArrangementAndAppliesTheOffsets) {
    const Surface icon({16, 16});
    const struct {
        ImageTextArrangement arrangement;
        RectF image;
        RectF text;
    } cases[] = {
        {ImageThenText, {114, 22, 16, 16}, {134, 23, 32, 14}},
        {TextThenImage, {148, 22, 16, 16}, {114, 23, 32, 14}},
        {ImageAboveText, {132, 13, 16, 16}, {124, 33, 32, 14}},
        {Overlaid, {132, 22, 16, 16}, {124, 23, 32, 14}},
        {ImageLeftTextFill, {100, 22, 16, 16}, {120, 23, 60, 14}},
        {TextFillImageRight, {164, 22, 16, 16}, {100, 23, 60, 14}},
        {ImageTopTextBelow, {132, 10, 16, 16}, {124, 30, 35, 14}},
    };
    for (const auto& [arrangement, image, text] : cases) {
        SCOPED_TRACE(static_cast<int>(arrangement));
        const auto layOut = [&](const ImageTextSpacing& spacing) {
            return LayoutImageAndText(icon.Image(), arrangement, {100, 10, 80, 40},
                                      {7, 7, 30.5f, 12.3f}, spacing)
                .value();
        };
        EXPECT_EQ(layOut({.gap = 4}).image, image);
        EXPECT_EQ(layOut({.gap = 4}).text, text);

        // Where the text fills the cell, the x offset is a left margin.
        const bool fills = arrangement == ImageLeftTextFill || arrangement == TextFillImageRight;
        const ImageTextLayout moved = layOut({.xOffset = 3, .yOffset = 5, .gap = 4});
        EXPECT_EQ(moved.image, AdjustRectF(image, arrangement == TextFillImageRight ? 0 : 3, 5));
        EXPECT_EQ(moved.text, AdjustRectF(text, 3, 5, fills ? -3 : 0));
    }
}

TEST_F(CellLayout, KeepsTheGapWithoutAnImageAndTruncatesTowardZero) {
    EXPECT_EQ(
        LayoutImageAndText(nullptr, ImageThenText, {0, 0, 100, 30}, {0, 0, 40, 14}, {.gap = 4})
            ->text,
        (RectF{32, 8, 42, 16}));
    EXPECT_EQ(LayoutImageAndText(nullptr, Overlaid, {0, 0, 40, 30}, {0, 0, 41, 14})->text.x, 0);
    EXPECT_EQ(LayoutImageAndText(nullptr, Overlaid, {100, 0, 40, 30}, {0, 0, 41, 14})->text.x, 99);
    EXPECT_FALSE(LayoutImageAndText(nullptr, ImageTextArrangement{7}, {0, 0, 40, 30}, {}));
}

}  // namespace
}  // namespace limitup
