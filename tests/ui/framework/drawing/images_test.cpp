#include "ui/framework/drawing/images.h"

#include "drawing_fixture.h"
#include "resources/pictures.h"

namespace limitup {
namespace {

using Images = DrawingFixture;

TEST_F(Images, DecodeWithTheSignatureStoredOrPutBack) {
    EXPECT_EQ(ImageFromBytes(pictures::kDateCaption).Bounds(), (Rect{0, 0, 133, 22}));
    EXPECT_EQ(ImageFromBytes(pictures::kCaptionStrip, PngSignature::Missing).Bounds(),
              (Rect{0, 0, 729, 20}));

    EXPECT_FALSE(ImageFromBytes(pictures::kCaptionStrip));
    EXPECT_FALSE(ImageFromBytes(pictures::kDateCaption, PngSignature::Missing));
    EXPECT_FALSE(ImageFromBytes({}, PngSignature::Missing));
    const LoadedImage junk = LoadedImageFromBytes(ByteSet{1, 2, 3});
    EXPECT_FALSE(junk.image || junk.stream || junk.memory);
}

TEST_F(Images, ALoadedImageOutlivesItsBytesAndEqualsTheCopy) {
    LoadedImage loaded = LoadedImageFromBytes(pictures::kDateCaption);
    loaded =
        LoadedImageFromBytes(ByteSet(pictures::kMenuCheck.begin(), pictures::kMenuCheck.end()));
    const Surface copy = ImageFromBytes(pictures::kMenuCheck);
    ASSERT_FALSE(InkBounds(copy.Pixels()).IsEmpty());
    for (int y = 0; y < copy.Height(); ++y) {
        for (int x = 0; x < copy.Width(); ++x) {
            const ArgbColour decoded = PixelAt(static_cast<GpBitmap*>(loaded.image.Get()), x, y);
            ASSERT_THAT(copy.Pixels().At(x, y), IsColour(decoded >> 24 ? decoded : kNoColour));
        }
    }
    ReleaseImage(loaded);
    EXPECT_FALSE(loaded.image || loaded.stream || loaded.memory);
}

TEST_F(Images, ANullImageHasNoSizeAndDrawsNothing) {
    EXPECT_EQ(ImageWidth(nullptr), 0);
    EXPECT_EQ(ImageHeight(nullptr), 0);
    EXPECT_EQ(PixelAt(nullptr, 0, 0), 0u);
    EXPECT_FALSE(CutBitmap(nullptr, {0, 0, 1, 1}));
    const Surface target({4, 4});
    DrawImageAt(target.Graphics(), nullptr, {0, 0, 4, 4}, ImagePlacement::Centred);
    DrawNineSlice(target.Graphics(), nullptr, {0, 0, 4, 4}, {1, 1, 1, 1});
    EXPECT_EQ(InkBounds(target.Pixels()), Rect{});
}

TEST_F(Images, TheAverageColourIsTakenOverBlackAndDoesNotOverflow) {
    EXPECT_EQ(ImageAverageColour({}), kBlack);
    Surface pair = FilledSurface({2, 1}, 0x00FFFFFF);
    FillPixels(pair.Pixels(), {0, 0, 1, 1}, 0xFF204061);
    EXPECT_EQ(ImageAverageColour(pair), RgbColour(0x10, 0x20, 0x30));
    // More than 32 bits can hold, signed or not.
    EXPECT_EQ(ImageAverageColour(FilledSurface({4200, 4100}, 0xFFFFFE01)), RgbColour(255, 254, 1));
}

TEST_F(Images, ACutIsACopyOfWhatLiesInside) {
    Surface source = NumberedSurface({10, 10});
    const ArgbColour corner = source.Pixels().At(6, 7);
    const OwnedBitmap cut = CutBitmap(source.Image(), {3, 3, 4, 5});
    EXPECT_FALSE(CutBitmap(source.Image(), {8, 0, 4, 5}));
    source.Clear();
    EXPECT_EQ(PixelAt(cut.Get(), 3, 4), corner);
    EXPECT_EQ(PixelAt(cut.Get(), 4, 4), 0u);
}

TEST_F(Images, NaturalSizeTruncatesItsOriginButRoundsItsCentre) {
    const Surface image = FilledSurface({4, 4}, kSolidRed);
    const auto inkOf = [&](const RectF& rect, ImagePlacement placement) {
        const Surface target({20, 20});
        DrawImageAt(target.Graphics(), image.Image(), rect, placement);
        return InkBounds(target.Pixels());
    };
    EXPECT_EQ(inkOf({2.9f, 3.9f, 1, 1}, ImagePlacement::AtOrigin), (Rect{2, 3, 4, 4}));
    EXPECT_EQ(inkOf({2, 3, 9, 8}, ImagePlacement::Centred), (Rect{5, 5, 4, 4}));
    EXPECT_EQ(inkOf({0, 0, 3, 2}, ImagePlacement::Centred), (Rect{0, 0, 3, 3}));
}

TEST_F(Images, APartIsDrawnFromItsPlaceInTheImage) {
    const Surface image = NumberedSurface({10, 10});
    const Surface target({10, 10});
    DrawImagePart(target.Graphics(), image.Image(), {1, 2, 3, 4}, {5, 4, 3, 4});
    EXPECT_EQ(InkBounds(target.Pixels()), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(target.Pixels().At(3, 5), image.Pixels().At(7, 7));
}

TEST_F(Images, NineSlicesMeetWithoutAGapAtEverySize) {
    Surface skin({20, 26});
    FillPixels(skin.Pixels(), skin.Bounds(), 0xFF336699);
    for (int side = 90; side <= 130; ++side) {
        Surface target({side, 250 - side});
        Surface expected = target;
        FillPixels(expected.Pixels(), expected.Bounds(), 0xFF336699);
        DrawNineSlice(target.Graphics(), skin.Image(), MakeRectF(target.Bounds()), {5, 5, 10, 16});
        EXPECT_LE(ChannelDistance(target.Pixels(), expected.Pixels()), 2) << side;
    }
}

TEST_F(Images, ANineSliceKeepsItsCornersAndCoversItsTarget) {
    const Surface image = NumberedSurface({12, 12});
    const RectF centre{2, 3, 6, 4};
    const Surface same({12, 12});
    DrawNineSlice(same.Graphics(), image.Image(), {0, 0, 12, 12}, centre);
    EXPECT_EQ(ChannelDistance(same.Pixels(), image.Pixels()), 0);

    const Surface target({50, 40});
    DrawNineSlice(target.Graphics(), image.Image(), {5.7f, 2.7f, 40, 30}, centre);
    EXPECT_EQ(InkBounds(target.Pixels()), (Rect{5, 2, 40, 30}));
    for (const auto& [fromX, toX] : {std::pair{0, 5}, {1, 6}, {8, 41}, {11, 44}}) {
        for (const auto& [fromY, toY] : {std::pair{0, 2}, {2, 4}, {7, 27}, {11, 31}}) {
            EXPECT_EQ(target.Pixels().At(toX, toY), image.Pixels().At(fromX, fromY));
        }
    }
    Surface sealed = target;
    SetPixelOpacity(sealed.Pixels(), {5, 2, 40, 30}, kOpaque);
    EXPECT_LE(ChannelDistance(target.Pixels(), sealed.Pixels()), 1) << "a seam";
}

TEST_F(Images, ANineSliceIsFadedOnlyByAnOpacityInRange) {
    const Surface image = FilledSurface({6, 6}, kSolidRed);
    for (const auto& [opacity, alpha] : {std::pair{0, 0}, {100, 100}, {-1, 255}, {300, 255}}) {
        const Surface target({20, 20});
        DrawNineSlice(target.Graphics(), image.Image(), {0, 0, 20, 20}, {2, 2, 2, 2}, opacity);
        EXPECT_NEAR(SplitArgb(target.Pixels().At(10, 10)).alpha, alpha, 1) << opacity;
    }
}

}  // namespace
}  // namespace limitup
