/*
 * Checks the rectangle helpers at their edges: points and rectangles that just touch, empty
 * operands, negative fractions and floats beyond the range of an int.
 */
#include "ui/framework/drawing/geometry.h"

#include <limits>

#include "drawing_fixture.h"

namespace limitup {
namespace {

TEST(Geometry, OnlyTheLeftAndTopEdgesBelongToARectangle) {
    // Covers 10 to 14 across and 20 to 24 down; 15 and 25 are already outside.
    const RectF rect{10, 20, 5, 5};
    for (const Point inside : {Point{10, 20}, {14, 24}}) EXPECT_TRUE(PointInRect(rect, inside));
    for (const Point outside : {Point{9, 20}, {10, 19}, {15, 24}, {14, 25}}) {
        EXPECT_FALSE(PointInRect(rect, outside)) << outside.x << ", " << outside.y;
    }
}

TEST(Geometry, RectanglesThatOnlyTouchDoNotIntersect) {
    const RectF rect{0, 0, 10, 10};
    for (const PointF side : {PointF{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        // A shift of 10 leaves only a common edge, while 9.9 leaves an overlap a tenth wide.
        EXPECT_FALSE(RectsIntersect(rect, AdjustRectF(rect, side.x * 10, side.y * 10)));
        EXPECT_TRUE(RectsIntersect(rect, AdjustRectF(rect, side.x * 9.9f, side.y * 9.9f)));
    }
}

TEST(Geometry, IntersectionAndUnionKnowEmptyRectangles) {
    EXPECT_EQ(Intersection({0, 0, 10, 10}, {5, -5, 10, 8}), (Rect{5, 0, 5, 3}));
    EXPECT_EQ(Intersection({0, 0, 10, 10}, {20, 0, 5, 5}), Rect{});
    EXPECT_EQ(Union({0, 0, 10, 10}, {5, -5, 10, 8}), (Rect{0, -5, 15, 15}));
    // A rectangle with no width or a negative height counts as empty, so its corner at 50, 50 does
    // not stretch the union.
    EXPECT_EQ(Union({50, 50, 0, 9}, {1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(Union({1, 2, 3, 4}, {50, 50, 9, -1}), (Rect{1, 2, 3, 4}));
}

TEST(Geometry, FractionsAreTruncatedOrEnclosed) {
    // Spans -1.5 to 3.4 across and 2.7 to 4.2 down. Truncated cuts each of the four numbers, so
    // the height 1.5 becomes 1. EnclosingRect goes outwards to -2, 2, 4 and 5. RectFToRect gives
    // what cutting the edges gives: 4 - 2 makes a height of 2.
    const RectF rect{-1.5f, 2.7f, 4.9f, 1.5f};
    EXPECT_EQ(Truncated(rect), (Rect{-1, 2, 4, 1}));
    EXPECT_EQ(EnclosingRect(rect), (Rect{-2, 2, 6, 3}));
    EXPECT_EQ(RectToRectF(RectFToRect(rect)), (RectF{-1, 2, 4, 2}));
}

TEST(Geometry, EnclosingRectSurvivesAbsurdValues) {
    const Rect screen{0, 0, 100, 100};
    // These values do not fit in an int, and the result must still cover the screen instead of
    // wrapping round. NaN must come out as empty.
    EXPECT_EQ(Intersection(EnclosingRect({-1e20f, -1e20f, 1e30f, 1e30f}), screen), screen);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(EnclosingRect({nan, nan, nan, nan}).IsEmpty());
}

}  // namespace
}  // namespace limitup
