#pragma once

#include "runtime/byte_set.h"
#include "ui/framework/control_base.h"
#include "ui/framework/drawing/shapes.h"

namespace limitup {

/// Any other value draws no image.
enum class ImageDrawMode {
    Natural = 0,  ///< At the top-left corner.
    Stretch = 1,
    Centre = 2,
    NineGrid = 3,  ///< Only the edges and the centre stretch.
};

struct PictureOptions {
    bool animate = false;
    ArgbColour backColour = kNoColour;
    bool fixZeroDelays = false;  ///< Frames without a delay show for 100 ms.
    ImageDrawMode drawMode = ImageDrawMode::Stretch;
    RECT nineGridCentre{};  ///< In image pixels.
    BorderStyle border = BorderStyle::None;
    bool visible = true;
};

struct IconPictureOptions {
    ArgbColour backColour = kNoColour;
    ImageDrawMode drawMode = ImageDrawMode::Stretch;
    BorderStyle border = BorderStyle::None;
    bool visible = true;
};

/// Shows a picture or an icon, and plays the frames of an animated GIF.
class PictureBox : public ControlBase {
public:
    ControlHandle Create(ControlParent parent, const RectF& bounds, ByteView image,
                         const PictureOptions& options = {});
    /// The icon stays the caller's.
    ControlHandle CreateFromIcon(ControlParent parent, const RectF& bounds, HICON icon,
                                 const IconPictureOptions& options = {});

    LRESULT HandleMessage(const Event& event) override;
};

}  // namespace limitup
