#pragma once

#include <algorithm>

#include "runtime/numbers.h"
#include "ui/framework/drawing/gdiplus_objects.h"

namespace limitup {

/// Coordinates that differ by no more than this are equal.
inline constexpr double kTolerance = 1e-7;

/// True when `a` is greater than `b` by more than the tolerance.
constexpr bool Exceeds(double a, double b) {
    return a - b > kTolerance;
}

constexpr bool NearlyEqual(double a, double b) {
    return !Exceeds(a, b) && !Exceeds(b, a);
}

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct PointF {
    float x = 0;
    float y = 0;
};

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

/// A rectangle of whole pixels. Its right and bottom edges lie just outside it.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    constexpr Point Origin() const { return {x, y}; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The rectangle that controls and drawing routines speak in.
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }

    friend constexpr bool operator==(const RectF& a, const RectF& b) {
        return NearlyEqual(a.x, b.x) && NearlyEqual(a.y, b.y) && NearlyEqual(a.width, b.width) &&
               NearlyEqual(a.height, b.height);
    }
};

constexpr RectF MakeRectF(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height)};
}

constexpr RectF MakeRectF(const Rect& rect) {
    return MakeRectF(rect.x, rect.y, rect.width, rect.height);
}

/// The rectangle of that size at the origin.
constexpr Rect RectOf(Size size) {
    return {0, 0, size.width, size.height};
}

/// Each of the four values truncated toward zero.
constexpr Rect Truncated(const RectF& rect) {
    return {ToInt(rect.x), ToInt(rect.y), ToInt(rect.width), ToInt(rect.height)};
}

/// Every pixel that the rectangle touches.
Rect EnclosingRect(const RectF& rect);

/// The pixels in both; an empty rectangle when there are none.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    const Rect both{x, y, std::min(a.Right(), b.Right()) - x, std::min(a.Bottom(), b.Bottom()) - y};
    return both.IsEmpty() ? Rect{} : both;
}

/// The smallest rectangle around both. An empty one adds nothing.
constexpr Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

/// The rectangle with the deltas added to its four values.
[[nodiscard]] constexpr RectF AdjustRectF(const RectF& rect, float dx, float dy, float dWidth = 0,
                                          float dHeight = 0) {
    return {rect.x + dx, rect.y + dy, rect.width + dWidth, rect.height + dHeight};
}

/// The rectangle made smaller by `inset` on every side.
[[nodiscard]] constexpr RectF InsetRectF(const RectF& rect, float inset) {
    return AdjustRectF(rect, inset, inset, -2 * inset, -2 * inset);
}

/// The left and top edges belong to the rectangle; the right and bottom edges do not.
constexpr bool PointInRect(const RectF& rect, Point point) {
    return !Exceeds(rect.x, point.x) && Exceeds(double{rect.x} + rect.width, point.x) &&
           !Exceeds(rect.y, point.y) && Exceeds(double{rect.y} + rect.height, point.y);
}

/// Rectangles that only touch do not intersect.
constexpr bool RectsIntersect(const RectF& a, const RectF& b) {
    return Exceeds(b.Right(), a.x) && Exceeds(a.Right(), b.x) && Exceeds(b.Bottom(), a.y) &&
           Exceeds(a.Bottom(), b.y);
}

constexpr RectF RectToRectF(const RECT& rect) {
    return MakeRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

constexpr RECT RectFToRect(const RectF& rect) {
    return {ToInt(rect.x), ToInt(rect.y), ToInt(rect.Right()), ToInt(rect.Bottom())};
}

inline Gdiplus::RectF ToGdiplus(const RectF& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline RectF FromGdiplus(const Gdiplus::RectF& rect) {
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

}  // namespace limitup
