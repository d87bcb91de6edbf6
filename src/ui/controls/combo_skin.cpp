#include "ui/controls/combo_skin.h"

#include "resources/pictures.h"
#include "ui/framework/drawing/images.h"

namespace limitup {
namespace {

OwnedBitmap CutHalf(const Surface& skin, bool rightHalf) {
    const int width = skin.Width() / 2;
    return CutBitmap(skin.Image(), MakeRectF(rightHalf ? width : 0, 0, width, skin.Height()));
}

}  // namespace

const Surface& ComboFrameSkin() {
    return EmbeddedImage<pictures::kComboFrame>();
}

const Surface& ComboArrowSkin() {
    return EmbeddedImage<pictures::kComboArrows>();
}

void DrawComboFrame(GpGraphics* graphics, const RectF& rect, ComboLook look,
                    const ComboFrameOptions& options) {
    const OwnedBitmap frame = CutHalf(ComboFrameSkin(), look == ComboLook::Hot);
    DrawNineSlice(graphics, frame.Get(), rect, options.centre, options.opacity);
}

void DrawComboArrow(GpGraphics* graphics, const RectF& box, ComboArrow arrow) {
    const OwnedBitmap picture = CutHalf(ComboArrowSkin(), arrow == ComboArrow::Up);
    DrawImageAt(graphics, picture.Get(), box, ImagePlacement::Centred);
}

}  // namespace limitup
