#pragma once

#include <ostream>

#include "runtime/date_time.h"
#include "runtime/text_value.h"
#include "ui/framework/drawing/geometry.h"

// How GoogleTest shows our values in a failure. Include this wherever they are compared:
// one file without it can decide the form for the whole program.

namespace limitup {

inline void PrintTo(const TextValue& text, std::ostream* out) {
    *out << '"' << text.ToUtf8() << '"';
}

inline void PrintTo(DateTimeValue time, std::ostream* out) {
    *out << ToText(time).ToUtf8();
}

inline void PrintTo(const RectF& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

inline void PrintTo(const Rect& rect, std::ostream* out) {
    PrintTo(MakeRectF(rect), out);
}

}  // namespace limitup
