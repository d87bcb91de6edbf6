#include "ui/framework/drawing/images.h"

#include <algorithm>
#include <array>
#include <utility>

namespace limitup {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

OwnedGlobalMemory JoinInGlobalMemory(ByteView head, ByteView tail) {
    OwnedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, head.size() + tail.size()));
    const GlobalMemoryLock lock(memory.Get());
    auto* const start = static_cast<std::uint8_t*>(lock.Data());
    if (!start) return {};
    std::ranges::copy(tail, std::ranges::copy(head, start).out);
    return memory;
}

OwnedImageAttributes MakeOpacityAttributes(int opacity) {
    Gdiplus::ColorMatrix matrix{};
    for (std::size_t i = 0; i < std::size(matrix.m); ++i) matrix.m[i][i] = 1;
    constexpr int kAlpha = 3;
    matrix.m[kAlpha][kAlpha] = static_cast<float>(opacity) / kOpaque;

    OwnedImageAttributes attributes;
    GdipCreateImageAttributes(attributes.Out());
    GdipSetImageAttributesColorMatrix(attributes.Get(), Gdiplus::ColorAdjustTypeBitmap, TRUE,
                                      &matrix, nullptr, Gdiplus::ColorMatrixFlagsDefault);
    return attributes;
}

void Stretch(GpGraphics* graphics, GpImage* image, const RectF& to, const RectF& from,
             GpImageAttributes* attributes) {
    GdipDrawImageRectRect(graphics, image, to.x, to.y, to.width, to.height, from.x, from.y,
                          from.width, from.height, Gdiplus::UnitPixel, attributes, nullptr,
                          nullptr);
}

/// Rounding can map the first column or row to just outside `from`, which some GDI+ then leave
/// undrawn. Starting a hair earlier keeps it inside.
void StretchWithoutGap(GpGraphics* graphics, GpImage* image, const RectF& to, const RectF& from,
                       GpImageAttributes* attributes) {
    if (to.width == 0 || to.height == 0) return;
    const float hair = to.width == from.width && to.height == from.height ? 0 : 1.0f / 512;
    Stretch(graphics, image, AdjustRectF(to, -hair, -hair, hair, hair), from, attributes);
}

/// One column or row of a nine-slice, in whole pixels.
struct Band {
    int start = 0;
    int length = 0;
};

/// Divides a stretch into a margin, what the margins leave, and the other margin.
std::array<Band, 3> SplitIntoBands(double start, double length, float before, float after) {
    return {{{ToInt(start), ToInt(before)},
             {ToInt(start + before), ToInt(length - ToInt(before) - ToInt(after))},
             {ToInt(start + length - after), ToInt(after)}}};
}

RectF Crossing(const Band& column, const Band& row) {
    return MakeRectF(column.start, row.start, column.length, row.length);
}

}  // namespace

LoadedImage& LoadedImage::operator=(LoadedImage&& other) noexcept {
    image = std::move(other.image);
    stream = std::move(other.stream);
    memory = std::move(other.memory);
    return *this;
}

Surface ImageFromBytes(ByteView bytes, PngSignature signature) {
    const LoadedImage loaded = LoadedImageFromBytes(bytes, signature);
    GpImage* const image = loaded.image.Get();
    Surface copy({ImageWidth(image), ImageHeight(image)});
    DrawImageRect(copy.Graphics(), image, MakeRectF(copy.Bounds()));
    return copy;
}

LoadedImage LoadedImageFromBytes(ByteView bytes, PngSignature signature) {
    if (bytes.empty()) return {};
    LoadedImage loaded;
    loaded.memory =
        JoinInGlobalMemory(signature == PngSignature::Missing ? kPngSignature : ByteView{}, bytes);
    if (!loaded.memory) return {};
    CreateStreamOnHGlobal(loaded.memory.Get(), FALSE, loaded.stream.Out());
    if (!loaded.stream) return {};
    GdipLoadImageFromStream(loaded.stream.Get(), loaded.image.Out());
    if (!loaded.image) return {};
    return loaded;
}

void ReleaseImage(LoadedImage& loaded) {
    loaded = {};
}

int ImageWidth(GpImage* image) {
    UINT width = 0;
    GdipGetImageWidth(image, &width);
    return static_cast<int>(width);
}

int ImageHeight(GpImage* image) {
    UINT height = 0;
    GdipGetImageHeight(image, &height);
    return static_cast<int>(height);
}

ArgbColour PixelAt(GpBitmap* bitmap, int x, int y) {
    Gdiplus::ARGB colour = 0;
    return GdipBitmapGetPixel(bitmap, x, y, &colour) == Gdiplus::Ok ? colour : 0;
}

Rgb ImageAverageColour(const Surface& image) {
    if (!image) return kBlack;
    const std::span pixels(image.Pixels().data, std::size_t{1} * image.Width() * image.Height());
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;
    for (const ArgbColour pixel : pixels) {
        const ColourChannels channels = SplitArgb(pixel);
        red += channels.red * channels.alpha;
        green += channels.green * channels.alpha;
        blue += channels.blue * channels.alpha;
    }
    const auto mean = [weight = std::int64_t{kOpaque} * std::ssize(pixels)](std::int64_t sum) {
        return static_cast<int>(sum / weight);
    };
    return RgbColour(mean(red), mean(green), mean(blue));
}

OwnedBitmap CutBitmap(GpBitmap* bitmap, const RectF& rect) {
    Gdiplus::PixelFormat format = PixelFormatUndefined;
    GdipGetImagePixelFormat(bitmap, &format);
    OwnedBitmap part;
    GdipCloneBitmapArea(rect.x, rect.y, rect.width, rect.height, format, bitmap, part.Out());
    return part;
}

void DrawImageRect(GpGraphics* graphics, GpImage* image, const RectF& rect) {
    GdipDrawImageRect(graphics, image, rect.x, rect.y, rect.width, rect.height);
}

void DrawImageAt(GpGraphics* graphics, GpImage* image, const RectF& rect,
                 ImagePlacement placement) {
    const auto place = [placement](double start, double room, int length) {
        const bool centred = placement == ImagePlacement::Centred;
        return ToInt(centred ? RoundNumber(start - (length - room) / 2) : start);
    };
    const int width = ImageWidth(image);
    const int height = ImageHeight(image);
    const Point origin{place(rect.x, rect.width, width), place(rect.y, rect.height, height)};
    DrawImageRect(graphics, image, MakeRectF(origin.x, origin.y, width, height));
}

void DrawImagePart(GpGraphics* graphics, GpImage* image, const RectF& destination,
                   const RectF& source) {
    Stretch(graphics, image, destination, source, nullptr);
}

void DrawImageWithOpacity(GpGraphics* graphics, GpImage* image, const RectF& rect, int opacity) {
    if (opacity == kOpaque) return DrawImageRect(graphics, image, rect);
    Stretch(graphics, image, rect, {0, 0, rect.width, rect.height},
            MakeOpacityAttributes(opacity).Get());
}

void DrawNineSlice(GpGraphics* graphics, GpImage* image, const RectF& target, const RectF& centre,
                   int opacity) {
    if (!graphics || !image) return;
    const auto width = static_cast<float>(ImageWidth(image));
    const auto height = static_cast<float>(ImageHeight(image));
    const float right = width - centre.Right();
    const float bottom = height - centre.Bottom();
    const auto toColumns = SplitIntoBands(target.x, target.width, centre.x, right);
    const auto toRows = SplitIntoBands(target.y, target.height, centre.y, bottom);
    const auto fromColumns = SplitIntoBands(0, width, centre.x, right);
    auto fromRows = SplitIntoBands(0, height, centre.y, bottom);
    constexpr std::size_t kMiddle = 1;
    fromRows[kMiddle].length = ToInt(centre.height);

    OwnedImageAttributes attributes;
    if (opacity >= 0 && opacity < kOpaque) attributes = MakeOpacityAttributes(opacity);
    for (std::size_t row = 0; row < toRows.size(); ++row) {
        for (std::size_t column = 0; column < toColumns.size(); ++column) {
            const bool isCentre = row == kMiddle && column == kMiddle;
            StretchWithoutGap(graphics, image, Crossing(toColumns[column], toRows[row]),
                              isCentre ? centre : Crossing(fromColumns[column], fromRows[row]),
                              attributes.Get());
        }
    }
}

}  // namespace limitup
