#include "ui/framework/drawing/surface.h"

#include <functional>
#include <utility>

#include "drawing_fixture.h"
#include "ui/framework/drawing/clipping.h"
#include "ui/framework/drawing/dib_surface.h"
#include "ui/framework/drawing/fonts.h"
#include "ui/framework/drawing/images.h"
#include "ui/framework/drawing/shapes.h"
#include "ui/framework/drawing/text_drawing.h"

namespace limitup {
namespace {

using Surfaces = DrawingFixture;

TEST_F(Surfaces, GdiplusAndTheLoopsShareThePixels) {
    Surface surface({8, 8});
    EXPECT_EQ(InkBounds(surface.Pixels()), Rect{});
    GdipGraphicsClear(surface.Graphics(), kSolidRed);
    EXPECT_EQ(surface.Pixels().At(7, 7), kSolidRed);

    SetClipRect(surface.Graphics(), {0, 0, 1, 1});
    surface.Clear({4, 0, 4, 8});
    EXPECT_EQ(PixelAt(surface.Image(), 4, 0), kNoColour);
    EXPECT_EQ(PixelAt(surface.Image(), 3, 0), kSolidRed);
}

TEST_F(Surfaces, ACopyIsIndependentAndAMoveKeepsTheGraphics) {
    Surface original = FilledSurface({4, 4}, kSolidRed);
    const Surface copy = original;
    GpGraphics* const graphics = original.Graphics();
    Surface moved({1, 1});
    moved = std::move(original);
    GdipGraphicsClear(graphics, kSolidBlue);
    EXPECT_EQ(moved.Pixels().At(3, 3), kSolidBlue);
    EXPECT_EQ(PixelAt(copy.Image(), 3, 3), kSolidRed);
}

TEST_F(Surfaces, ImpossibleSizesGiveAnEmptySurfaceThatIsSafeToUse) {
    for (const Size size : {Size{0, 5}, {5, -1}, {-5, -5}, {65536, 65536}}) {
        Surface surface(size);
        EXPECT_FALSE(surface);
        EXPECT_EQ(surface.Bounds(), Rect{});
        surface.Clear({0, 0, 5, 5});
        FillRectF(surface.Graphics(), {0, 0, 5, 5}, kSolidRed);
    }
}

TEST_F(Surfaces, ADibSurfaceIsTopDownAndSharedWithGdi) {
    DibSurface surface;
    CreateDibSurface(surface, {4, 3});
    EXPECT_EQ(surface.Graphics(), nullptr);
    SetPixelV(surface.Dc(), 1, 0, RgbColour(0x11, 0x22, 0x33));
    EXPECT_EQ(surface.Pixels().At(1, 0), 0x112233u);
    EXPECT_FALSE(DibSurface(surface));

    const HBITMAP replaced = surface.Bitmap();
    CreateBackBuffer(surface, {0, 3});
    EXPECT_FALSE(surface);
    EXPECT_EQ(surface.Pixels().data, nullptr);
    BITMAP description;
    EXPECT_EQ(GetObjectW(replaced, sizeof description, &description), 0);
}

TEST_F(Surfaces, GdiplusLeavesPremultipliedPixelsInABackBuffer) {
    constexpr Size kSize{60, 30};
    const OwnedFont font = MakeFont("宋体"_t, 20);
    const std::function<void(GpGraphics*)> drawings[] = {
        [](GpGraphics* on) {
            FillRectF(on, {2, 2, 40, 20}, 0x80FF8040);
        },
        [](GpGraphics* on) {
            FillRoundRect(on, {2, 2, 40, 20}, 9, 0x30FFFFFF);
        },
        [](GpGraphics* on) {
            FillGradient(on, {0, 0, 60, 30}, 0xFEFF8040, 0x00FF8040);
        },
        [](GpGraphics* on) {
            StrokeLine(on, 0x80FF8040, {1, 1}, {55, 25});
        },
        [](GpGraphics* on) {
            DrawRoundFrame(on, {2, 2, 40, 20}, 9, 0x50FFFFFF);
        },
        [&](GpGraphics* on) {
            DrawTextWithEffect(on, {2, 2, 56, 26}, {L"涨Ag", font.Get()}, 0xC0FFFF80);
        },
    };
    for (const ArgbColour ground : {kNoColour, 0x602080F0u, kSolidBlue}) {
        for (const auto& draw : drawings) {
            SCOPED_TRACE(testing::Message() << "drawing " << &draw - drawings << " on " << ground);
            DibSurface buffer;
            DibSurface expected;
            for (DibSurface* surface : {&buffer, &expected}) {
                CreateBackBuffer(*surface, kSize);
                FillPixels(surface->Pixels(), RectOf(kSize), ground);
            }
            draw(buffer.Graphics());
            const Surface straight(kSize);
            draw(straight.Graphics());
            ASSERT_FALSE(InkBounds(straight.Pixels()).IsEmpty());
            BlendPixels(expected.Pixels(), RectOf(kSize), straight.Pixels());
            EXPECT_LE(ChannelDistance(buffer.Pixels(), expected.Pixels()), 3);
        }
    }
}

}  // namespace
}  // namespace limitup
