#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/framework/drawing/pixels.h"

namespace limitup {

/// The greatest difference between two pixels in any of their four channels.
inline int ChannelDistance(std::uint32_t first, std::uint32_t second) {
    const ColourChannels a = SplitArgb(first);
    const ColourChannels b = SplitArgb(second);
    return std::max({std::abs(a.alpha - b.alpha), std::abs(a.red - b.red),
                     std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

/// The same over two whole pictures; 256 when their sizes differ or they are empty.
inline int ChannelDistance(ConstPixelView first, ConstPixelView second) {
    if (first.size != second.size || !first.data) return kOpaque + 1;
    int greatest = 0;
    for (int y = 0; y < first.size.height; ++y) {
        for (int x = 0; x < first.size.width; ++x) {
            greatest = std::max(greatest, ChannelDistance(first.At(x, y), second.At(x, y)));
        }
    }
    return greatest;
}

MATCHER_P2(IsColourWithin, colour, tolerance,
           (testing::Message() << "is near " << std::hex << colour).GetString()) {
    *result_listener << "that is " << std::hex << arg;
    return ChannelDistance(arg, colour) <= tolerance;
}

/// Matches a pixel that is the colour 0xAARRGGBB, give or take rounding.
inline testing::Matcher<std::uint32_t> IsColour(std::uint32_t colour, int tolerance = 2) {
    return IsColourWithin(colour, tolerance);
}

/// The smallest rectangle around the pixels that are not fully transparent.
inline Rect InkBounds(ConstPixelView pixels) {
    Rect bounds;
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 0; x < pixels.size.width; ++x) {
            if (SplitArgb(pixels.At(x, y)).alpha != 0) bounds = Union(bounds, {x, y, 1, 1});
        }
    }
    return bounds;
}

}  // namespace limitup
