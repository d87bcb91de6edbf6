#pragma once

#include <optional>

#include "ui/framework/drawing/geometry.h"

namespace limitup {

enum class ImageTextArrangement {
    ImageThenText = 0,       ///< In one row, centred.
    TextThenImage = 1,       ///< In one row, centred.
    ImageAboveText = 2,      ///< In one column, centred.
    Overlaid = 3,            ///< Each centred.
    ImageLeftTextFill = 4,   ///< The text takes the width that the image leaves.
    TextFillImageRight = 5,  ///< The text takes the width that the image leaves.
    ImageTopTextBelow = 6,   ///< In one column, from the top.
};

/// In pixels.
struct ImageTextSpacing {
    int xOffset = 0;
    int yOffset = 0;
    int gap = 0;
};

/// On whole pixels, in the coordinates of the cell's rectangle.
struct ImageTextLayout {
    RectF image;
    RectF text;
};

/// Places an image, which may be null, and a text whose box was `measured`. The text gets a little
/// more room than that. Nothing for an arrangement that is not named above.
std::optional<ImageTextLayout> LayoutImageAndText(GpImage* image, ImageTextArrangement arrangement,
                                                  const RectF& cell, const RectF& measured,
                                                  const ImageTextSpacing& spacing = {});

}  // namespace limitup
