#pragma once

#include "runtime/byte_set.h"
#include "runtime/system_handles.h"
#include "ui/framework/drawing/surface.h"

// Decoding, querying and drawing pictures. A null image has no size and draws nothing.

namespace limitup {

enum class PngSignature {
    Present,  ///< The bytes are a whole file, of any format that GDI+ reads.
    Missing,  ///< The bytes are a PNG file without its first eight.
};

/// An image as its decoder holds it, with all its frames. GDI+ reads from the stream for as long
/// as the image lives, so the members go in the reverse of this order.
struct LoadedImage {
    LoadedImage() = default;
    LoadedImage(LoadedImage&&) = default;
    LoadedImage& operator=(LoadedImage&& other) noexcept;

    OwnedGlobalMemory memory;
    OwnedInterface<IStream> stream;
    OwnedImage image;
};

/// An ARGB copy of the picture that depends on nothing else. Empty when the bytes do not decode.
Surface ImageFromBytes(ByteView bytes, PngSignature signature = PngSignature::Present);
/// The decoded image itself. It holds nothing when the bytes do not decode.
LoadedImage LoadedImageFromBytes(ByteView bytes, PngSignature signature = PngSignature::Present);
void ReleaseImage(LoadedImage& loaded);

/// One of the program's own pictures, decoded when it is first asked for.
template <const ByteView& File, PngSignature Signature = PngSignature::Present>
const Surface& EmbeddedImage() {
    static const Surface image =
        LiveObject::Permanent([] { return ImageFromBytes(File, Signature); });
    return image;
}

int ImageWidth(GpImage* image);
int ImageHeight(GpImage* image);
/// 0 outside the bitmap.
ArgbColour PixelAt(GpBitmap* bitmap, int x, int y);
/// The mean of all pixels as they look over black; black for an empty image.
Rgb ImageAverageColour(const Surface& image);
/// A copy of part of the bitmap, in its own pixel format. Null when `rect` is not inside it.
OwnedBitmap CutBitmap(GpBitmap* bitmap, const RectF& rect);

enum class ImagePlacement { AtOrigin, Centred };

/// Stretches the image over `rect`.
void DrawImageRect(GpGraphics* graphics, GpImage* image, const RectF& rect);
/// Draws the image at its natural size, on whole pixels.
void DrawImageAt(GpGraphics* graphics, GpImage* image, const RectF& rect,
                 ImagePlacement placement = ImagePlacement::AtOrigin);
/// Stretches `source`, in image pixels, over `destination`.
void DrawImagePart(GpGraphics* graphics, GpImage* image, const RectF& destination,
                   const RectF& source);
/// Draws an image of the size of `rect` at an opacity from 0 to 255.
void DrawImageWithOpacity(GpGraphics* graphics, GpImage* image, const RectF& rect, int opacity);
/// Fits the image to `target`: `centre`, in image pixels, stretches both ways, the edges beside it
/// one way, and the corners keep their size. Only an opacity from 0 to 254 has an effect.
void DrawNineSlice(GpGraphics* graphics, GpImage* image, const RectF& target, const RectF& centre,
                   int opacity = kOpaque);

}  // namespace limitup
