#include "ui/framework/drawing/image_text_layout.h"

#include "ui/framework/drawing/images.h"

namespace limitup {
namespace {

/// The room that a text gets beyond its measured size.
constexpr double kTextSlack = 2;
constexpr double kWideTextSlack = 5;

}  // namespace

std::optional<ImageTextLayout> LayoutImageAndText(GpImage* image, ImageTextArrangement arrangement,
                                                  const RectF& cell, const RectF& measured,
                                                  const ImageTextSpacing& spacing) {
    const auto centreX = [&](double width) {
        return ToInt(cell.x + (cell.width - width) / 2 + spacing.xOffset);
    };
    const auto centreY = [&](double height) {
        return ToInt(cell.y + (cell.height - height) / 2 + spacing.yOffset);
    };
    const double textWidth = measured.width;
    const double textHeight = measured.height;
    const double gap = spacing.gap;
    const Size size{ImageWidth(image), ImageHeight(image)};
    const int left = ToInt(double{cell.x} + spacing.xOffset);
    const int rowLeft = centreX(size.width + gap + textWidth);
    const int widthLeftOver = ToInt(double{cell.width} - size.width - gap - spacing.xOffset);

    // Both start out centred; each arrangement moves only what it must.
    Rect picture{centreX(size.width), centreY(size.height), size.width, size.height};
    Rect text{centreX(textWidth), centreY(textHeight), ToInt(textWidth + kTextSlack),
              ToInt(textHeight + kTextSlack)};
    switch (arrangement) {
        case ImageTextArrangement::ImageThenText:
            picture.x = rowLeft;
            text.x = ToInt(picture.Right() + gap);
            break;
        case ImageTextArrangement::TextThenImage:
            text.x = rowLeft;
            picture.x = ToInt(text.x + textWidth + gap);
            break;
        case ImageTextArrangement::ImageAboveText:
            picture.y = centreY(size.height + gap + textHeight);
            text.y = ToInt(picture.Bottom() + gap);
            break;
        case ImageTextArrangement::Overlaid:
            break;
        case ImageTextArrangement::ImageLeftTextFill:
            picture.x = left;
            text.x = ToInt(picture.Right() + gap);
            text.width = widthLeftOver;
            break;
        case ImageTextArrangement::TextFillImageRight:
            text.x = left;
            text.width = widthLeftOver;
            picture.x = ToInt(text.Right() + gap);
            break;
        case ImageTextArrangement::ImageTopTextBelow:
            picture.y = ToInt(double{cell.y} + spacing.yOffset);
            text.y = ToInt(picture.Bottom() + gap);
            text.width = ToInt(textWidth + kWideTextSlack);
            break;
        default:
            return {};
    }
    return ImageTextLayout{MakeRectF(picture), MakeRectF(text)};
}

}  // namespace limitup
