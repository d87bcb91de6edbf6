#pragma once

#include <gmock/gmock.h>

#include "support/leak_check.h"
#include "support/pixel_checks.h"
#include "support/printers.h"
#include "ui/framework/drawing/surface.h"

namespace limitup {

inline constexpr ArgbColour kSolidRed = 0xFFFF0000;
inline constexpr ArgbColour kSolidGreen = 0xFF00FF00;
inline constexpr ArgbColour kSolidBlue = 0xFF0000FF;

/// Starts GDI+, and fails a test that leaves a system object alive.
class DrawingFixture : public testing::Test {
protected:
    DrawingFixture() { StartGdiplus(); }

private:
    LeakCheck leakCheck_;
};

inline Surface FilledSurface(Size size, ArgbColour colour) {
    Surface surface(size);
    FillPixels(surface.Pixels(), surface.Bounds(), colour);
    return surface;
}

/// An opaque picture in which each pixel holds its own place: x in red, y in green.
inline Surface NumberedSurface(Size size) {
    Surface surface(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            *surface.Pixels().Address(x, y) = WithAlpha(x * 8 << 16 | y * 8 << 8, kOpaque);
        }
    }
    return surface;
}

}  // namespace limitup
