#include "ui/framework/drawing/geometry.h"

#include <cmath>

namespace limitup {

Rect EnclosingRect(const RectF& rect) {
    // Far beyond any screen, yet near enough that sums of coordinates cannot overflow.
    constexpr float kReach = 1 << 28;
    const auto whole = [=](float value) { return ToInt(std::clamp(value, -kReach, kReach)); };
    const int x = whole(std::floor(rect.x));
    const int y = whole(std::floor(rect.y));
    return {x, y, whole(std::ceil(rect.Right())) - x, whole(std::ceil(rect.Bottom())) - y};
}

}  // namespace limitup
