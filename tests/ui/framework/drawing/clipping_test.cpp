/*
 * Clips surfaces by rectangles, GDI regions and paths and checks which pixels a fill still
 * reaches. A ClipArea can be used in two ways, by looping over its rectangles or by applying it to
 * GDI+, and both must let through the same pixels.
 */
#include "ui/framework/drawing/clipping.h"

#include "drawing_fixture.h"
#include "runtime/system_handles.h"
#include "ui/framework/drawing/shapes.h"

namespace limitup {
namespace {

using Clipping = DrawingFixture;

void Flood(const Surface& surface) {
    // Reaches beyond every surface used here, so a pixel left uncoloured is the work of the clip.
    FillRectF(surface.Graphics(), {-10, -10, 100, 100}, kSolidRed);
}

TEST_F(Clipping, ClipsCombineAndReset) {
    const Surface surface({30, 20});
    const OwnedGdiRegion gdiRegion(CreateRectRgn(2, 3, 12, 13));
    SetClipRegion(surface.Graphics(), RegionFromHrgn(gdiRegion.Get()).Get());
    SetClipRect(surface.Graphics(), {5, 0, 50, 10}, Gdiplus::CombineModeIntersect);
    // The region covers 2 to 12 across and 3 to 13 down, the rectangle 5 to 55 and 0 to 10. They
    // share 5 to 12 and 3 to 10, which is 7 by 7.
    EXPECT_EQ(VisibleClipBounds(surface.Graphics()), (RectF{5, 3, 7, 7}));
    ResetClip(surface.Graphics());
    EXPECT_EQ(VisibleClipBounds(surface.Graphics()), (RectF{0, 0, 30, 20}));

    ClipToPath(surface.Graphics(), RoundRectPath({0, 0, 20, 20}, 16).Get());
    Flood(surface);
    EXPECT_EQ(surface.Pixels().At(1, 1), kNoColour);
    EXPECT_EQ(surface.Pixels().At(10, 1), kSolidRed);
}

TEST_F(Clipping, AnAreaHasTheShapeOfItsRegionForTheLoopsAndForGdiplus) {
    const OwnedGdiRegion round(CreateRoundRectRgn(2, 2, 28, 18, 12, 12));
    const Rect left{0, 0, 15, 20};
    const ClipArea area = ClipArea(round.Get()).Within(left);
    // `left` cuts the width at 15, giving 13. The region ends at row 16, so its height is 15 and
    // not 16.
    EXPECT_EQ(area.Bounds(), (Rect{2, 2, 13, 15}));

    Surface byLoops({30, 20});
    for (const Rect& part : area) FillPixels(byLoops.Pixels(), part, kSolidRed);
    const Surface byGdiplus({30, 20});
    area.ApplyTo(byGdiplus.Graphics());
    Flood(byGdiplus);
    EXPECT_EQ(ChannelDistance(byLoops.Pixels(), byGdiplus.Pixels()), 0);
    for (int y = 0; y < left.height; ++y) {
        for (int x = 0; x < left.width; ++x) {
            ASSERT_EQ(byLoops.Pixels().At(x, y) != 0, PtInRegion(round.Get(), x, y) != FALSE);
        }
    }
}

TEST_F(Clipping, AnEmptyAreaLetsNothingThrough) {
    // A null region, an empty rectangle and two rectangles that only touch at x = 5. Null means
    // that nothing passes, not that there is no clip.
    for (const ClipArea& area :
         {ClipArea(HRGN{}), ClipArea(Rect{}), ClipArea(Rect{0, 0, 5, 5}).Within({5, 0, 5, 5})}) {
        const Surface surface({10, 10});
        area.ApplyTo(surface.Graphics());
        Flood(surface);
        EXPECT_EQ(InkBounds(surface.Pixels()), Rect{});
        EXPECT_EQ(area.begin(), area.end());
    }
}

}  // namespace
}  // namespace limitup
