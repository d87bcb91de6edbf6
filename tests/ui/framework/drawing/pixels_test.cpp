#include "ui/framework/drawing/pixels.h"

#include <random>

#include "drawing_fixture.h"
#include "ui/framework/drawing/dib_surface.h"
#include "ui/framework/drawing/images.h"

namespace limitup {
namespace {

using PixelLoops = DrawingFixture;

/// Random colours; each row has one alpha, or each column, from clear to opaque.
void FillWithNoise(PixelView pixels, bool alphaByRow) {
    std::mt19937 random(alphaByRow);
    const int last = pixels.size.width - 1;
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            const int alpha = (alphaByRow ? y : x) * kOpaque / last;
            FillPixels(pixels, {x, y, 1, 1}, WithAlpha(random(), alpha));
        }
    }
}

/// What straight pixels add to the screen: the colour of a nearly clear pixel hardly counts.
Surface Premultiplied(const Surface& straight) {
    Surface result(straight.Pixels().size);
    PixelView pixels = result.Pixels();
    pixels.format = AlphaFormat::Premultiplied;
    BlendPixels(pixels, result.Bounds(), straight.Pixels());
    return result;
}

TEST_F(PixelLoops, BlendAgreesWithGdiplusOnBothAlphaFormats) {
    constexpr Size kSize{52, 52};
    constexpr int kRounding = 3;
    Surface source(kSize);
    FillWithNoise(source.Pixels(), false);
    const Rect whole = source.Bounds();

    for (const int opacity : {0, 1, 64, 127, 200, 254, 255}) {
        SCOPED_TRACE(opacity);
        Surface quick(kSize);
        FillWithNoise(quick.Pixels(), true);
        const Surface slow = quick;
        BlendPixels(quick.Pixels(), whole, source.Pixels(), {}, opacity);
        DrawImageWithOpacity(slow.Graphics(), source.Image(), MakeRectF(whole), opacity);
        EXPECT_LE(ChannelDistance(Premultiplied(quick).Pixels(), Premultiplied(slow).Pixels()),
                  kRounding);

        DibSurface quickBuffer;
        DibSurface slowBuffer;
        for (DibSurface* buffer : {&quickBuffer, &slowBuffer}) {
            CreateBackBuffer(*buffer, kSize);
            FillWithNoise(buffer->Pixels(), true);
        }
        BlendPixels(quickBuffer.Pixels(), whole, source.Pixels(), {}, opacity);
        DrawImageWithOpacity(slowBuffer.Graphics(), source.Image(), MakeRectF(whole), opacity);
        EXPECT_LE(ChannelDistance(quickBuffer.Pixels(), slowBuffer.Pixels()), kRounding);
    }
}

TEST_F(PixelLoops, ABlendOfManyPixelsEqualsOneAtATimeAndOneOntoACopy) {
    constexpr Size kSize{23, 23};
    // Flat colours above noise, and flat ones that change within a row, as in a control.
    const auto paint = [](Surface& surface, bool alphaByRow) {
        FillWithNoise(surface.Pixels(), alphaByRow);
        FillPixels(surface.Pixels(), {0, 0, 23, 9}, alphaByRow ? 0x23606060 : 0xB4FFFFFF);
        FillPixels(surface.Pixels(), {6, 4, 9, 3}, alphaByRow ? 0x80000000 : 0x00FFFFFF);
    };
    Surface source(kSize);
    paint(source, false);
    for (const AlphaFormat format : {AlphaFormat::Straight, AlphaFormat::Premultiplied}) {
        for (const int opacity : {0, 77, 255}) {
            Surface whole(kSize);
            paint(whole, true);
            Surface single = whole;
            const PixelView wholeView{whole.Pixels().data, kSize, format};
            const PixelView singleView{single.Pixels().data, kSize, format};
            BlendPixels(wholeView, whole.Bounds(), source.Pixels(), {}, opacity);
            for (int y = 0; y < kSize.height; ++y) {
                for (int x = 0; x < kSize.width; ++x) {
                    BlendPixels(singleView, {x, y, 1, 1}, source.Pixels(), {}, opacity);
                }
            }
            EXPECT_EQ(ChannelDistance(whole.Pixels(), single.Pixels()), 0) << opacity;

            // Straight onto another picture: as a copy of that and then a blend.
            constexpr Rect kArea{2, 1, 30, 30};
            constexpr Point kOrigin{-1, 0};
            Surface over(kSize);
            Surface expected(kSize);
            const auto view = [format](Surface& surface) {
                return PixelView{surface.Pixels().data, surface.Pixels().size, format};
            };
            BlendPixelsOver(view(over), kArea, singleView, source.Pixels(), kOrigin, opacity);
            const Rect blended = Intersection(kArea, {-1, 0, kSize.width, kSize.height});
            CopyPixels(view(expected), blended, single.Pixels());
            BlendPixels(view(expected), blended, source.Pixels(), kOrigin, opacity);
            EXPECT_EQ(ChannelDistance(over.Pixels(), expected.Pixels()), 0) << opacity;
        }
    }
}

TEST_F(PixelLoops, AColourBlendsThroughAStencilAsStronglyAsEachPixelOfItSays) {
    constexpr Size kSize{23, 23};
    constexpr ArgbColour kColour = 0xB4FFFFFF;
    Surface stencil(kSize);
    FillWithNoise(stencil.Pixels(), false);
    for (const AlphaFormat format : {AlphaFormat::Straight, AlphaFormat::Premultiplied}) {
        // Flat above, as under text, and noise below.
        Surface quick = FilledSurface(kSize, 0x23606060);
        FillWithNoise({quick.Pixels().Address(0, 12), {kSize.width, 11}}, true);
        Surface slow = quick;
        const PixelView quickView{quick.Pixels().data, kSize, format};
        const PixelView slowView{slow.Pixels().data, kSize, format};
        BlendColourThrough(quickView, stencil.Pixels(), kColour);
        for (int y = 0; y < kSize.height; ++y) {
            for (int x = 0; x < kSize.width; ++x) {
                const int cover = static_cast<int>(stencil.Pixels().At(x, y) >> 24);
                if (cover == 0) continue;
                const int share = (cover * static_cast<int>(kColour >> 24) + 127) / kOpaque;
                BlendColour(slowView, {x, y, 1, 1}, WithAlpha(kColour, share));
            }
        }
        EXPECT_EQ(ChannelDistance(quick.Pixels(), slow.Pixels()), 0);
    }
}

TEST_F(PixelLoops, InkIsFoundInRunsThatBridgeShortGaps) {
    Surface picture({12, 3});
    for (const Rect& dot : {Rect{1, 0, 2, 1}, {5, 0, 1, 1}, {9, 0, 1, 1}, {11, 2, 1, 1}}) {
        FillPixels(picture.Pixels(), dot, WithAlpha(0, 1));
    }
    EXPECT_THAT(FindInk(picture.Pixels(), 2),
                testing::ElementsAre(Rect{1, 0, 5, 1}, Rect{9, 0, 1, 1}, Rect{11, 2, 1, 1}));
    EXPECT_THAT(FindInk(picture.Pixels(), 0), testing::SizeIs(4));
    EXPECT_THAT(FindInk(Surface().Pixels()), testing::IsEmpty());
}

TEST_F(PixelLoops, TouchOnlyWhatAreaSourceAndTargetShare) {
    const Surface source = NumberedSurface({6, 6});
    const struct {
        Rect area;
        Point origin;
        Rect touched;
    } cases[] = {
        {{-50, -50, 100, 100}, {-2, -3}, {0, 0, 4, 3}},
        {{-50, -50, 100, 100}, {7, 8}, {7, 8, 3, 2}},
        {{3, 4, 2, 9}, {1, 1}, {3, 4, 2, 3}},
        {{0, 0, 10, 10}, {10, 0}, {}},
        {{5, 5, -3, -3}, {}, {}},
    };
    for (const auto& [area, origin, touched] : cases) {
        Surface copied({10, 10});
        Surface blended = copied;
        Surface mixed = copied;
        CopyPixels(copied.Pixels(), area, source.Pixels(), origin);
        BlendPixels(blended.Pixels(), area, source.Pixels(), origin);
        MixPixels(mixed.Pixels(), area, source.Pixels(), origin, kOpaque);
        EXPECT_EQ(InkBounds(copied.Pixels()), touched);
        EXPECT_EQ(ChannelDistance(blended.Pixels(), copied.Pixels()), 0);
        EXPECT_EQ(ChannelDistance(mixed.Pixels(), copied.Pixels()), 0);
        if (touched.IsEmpty()) continue;
        EXPECT_EQ(copied.Pixels().At(touched.x, touched.y),
                  source.Pixels().At(touched.x - origin.x, touched.y - origin.y));
    }
}

TEST_F(PixelLoops, CopyScrollsWithinOneViewInEveryDirection) {
    const Surface before = NumberedSurface({12, 12});
    const Rect view{1, 2, 10, 9};
    for (const Point shift : {Point{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {2, -1}, {-2, 1}}) {
        Surface scrolled = before;
        CopyPixels(scrolled.Pixels(), view, scrolled.Pixels(), shift);
        Surface expected = before;
        CopyPixels(expected.Pixels(), view, before.Pixels(), shift);
        EXPECT_EQ(ChannelDistance(scrolled.Pixels(), expected.Pixels()), 0)
            << shift.x << ", " << shift.y;
        EXPECT_EQ(scrolled.Pixels().At(6, 6), before.Pixels().At(6 - shift.x, 6 - shift.y));
    }
}

TEST_F(PixelLoops, FillAndOpacityFollowTheAlphaFormat) {
    std::uint32_t straight = 0;
    std::uint32_t premultiplied = 0;
    const PixelView views[] = {{&straight, {1, 1}},
                               {&premultiplied, {1, 1}, AlphaFormat::Premultiplied}};
    for (const PixelView& view : views) FillPixels(view, {-1, -1, 9, 9}, 0x80FF8000);
    EXPECT_EQ(straight, 0x80FF8000);
    EXPECT_EQ(premultiplied, 0x80804000);

    // As GDI leaves its pixels.
    straight = premultiplied = 0x00FF8000;
    for (const PixelView& view : views) SetPixelOpacity(view, {0, 0, 1, 1}, 0x40);
    EXPECT_EQ(straight, 0x40FF8000u);
    EXPECT_EQ(premultiplied, 0x40402000u);
}

TEST_F(PixelLoops, MixMovesEveryChannelAndClampsItsWeight) {
    const Surface source = FilledSurface({1, 1}, 0xFF00C864);
    for (const auto& [weight, expected] :
         {std::pair{-5, 0x00FF0064u}, {51, 0x33CC2864u}, {999, 0xFF00C864u}}) {
        Surface target = FilledSurface({1, 1}, 0x00FF0064);
        MixPixels(target.Pixels(), target.Bounds(), source.Pixels(), {}, weight);
        EXPECT_EQ(target.Pixels().At(0, 0), expected) << weight;
    }
}

}  // namespace
}  // namespace limitup
