#include "ui/host/hit_testing.h"

#include <algorithm>

#include "ui/framework/control_state.h"

namespace limitup {
namespace {

constexpr int kNearBand = 8;     // Along the left and the top.
constexpr int kFarBand = 9;      // Along the right and the bottom.
constexpr int kLeftCorner = 10;  // How far the two left corners reach along the top and the bottom.

BorderEdge EdgeAt(Point point, Size window) {
    using enum BorderEdge;
    const bool right = window.width - point.x <= kFarBand;
    if (point.y < kNearBand) {
        if (point.x < kLeftCorner) return TopLeft;
        return right ? TopRight : Top;
    }
    if (window.height - point.y <= kFarBand) {
        if (point.x < kLeftCorner) return BottomLeft;
        return right ? BottomRight : Bottom;
    }
    if (point.x < kNearBand) return Left;
    return right ? Right : None;
}

LPCWSTR CursorIdOf(BorderEdge edge) {
    using enum BorderEdge;
    if (edge == Left || edge == Right) return IDC_SIZEWE;
    if (edge == Top || edge == Bottom) return IDC_SIZENS;
    return edge == TopLeft || edge == BottomRight ? IDC_SIZENWSE : IDC_SIZENESW;
}

}  // namespace

ControlHandle HitTestControls(ControlHandle top, Point point) {
    const ControlList siblings = SiblingsOf(top);
    const auto hit = std::find_if(std::find(siblings.rbegin(), siblings.rend(), top),
                                  siblings.rend(), [point](ControlHandle control) {
                                      const ControlState& state = *StateOf(control);
                                      return state.TakesInput() && PointInRect(state.bounds, point);
                                  });
    if (hit == siblings.rend()) return ControlHandle::None;
    const ControlHandle child = HitTestControls(LastOf(StateOf(*hit)->children), point);
    return child != ControlHandle::None ? child : *hit;
}

BorderEdge BorderZone(Point point, Size window) {
    const BorderEdge edge = EdgeAt(point, window);
    if (edge != BorderEdge::None) SetCursor(LoadCursorW(nullptr, CursorIdOf(edge)));
    return edge;
}

}  // namespace limitup
