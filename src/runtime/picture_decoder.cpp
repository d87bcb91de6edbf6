/*
 * Picks a decoder by the leading bytes of the data and can copy the result into a GDI bitmap. It
 * also holds the helpers that the decoders share, among them `BlankPicture`, where the size limits
 * are enforced before any pixel memory is allocated. Failure travels as an empty picture, which
 * `DecodeToBitmap` turns into an empty handle.
 */
#include "runtime/picture_decoder.h"

#include <algorithm>
#include <string_view>

#include "runtime/picture_formats.h"

namespace limitup {
namespace {

using namespace std::string_view_literals;

bool StartsWith(ByteView bytes, std::string_view signature) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())
        .starts_with(signature);
}

}  // namespace

namespace picture_formats {

bool IsPng(ByteView bytes) {
    return StartsWith(bytes, "\x89PNG\r\n\x1A\n");
}

Picture BlankPicture(std::int64_t width, std::int64_t height) {
    // The sides are checked first, which keeps the product from overflowing. 16384 by 1024 just
    // fits the pixel limit.
    if (std::min(width, height) < 1 || std::max(width, height) > PictureDecoder::kMaxSide ||
        width * height > PictureDecoder::kMaxPixels) {
        return {};
    }
    return {static_cast<int>(width), static_cast<int>(height),
            std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
}

std::span<std::uint32_t> RowOf(Picture& picture, int y) {
    // `y` must lie within the picture.
    return std::span(picture.pixels).subspan(y * picture.width, picture.width);
}

Palette Palette::ReadRgb(ByteReader& reader, int count) {
    Palette palette;
    for (std::uint32_t& entry : std::span(palette.entries_).first(count)) {
        const std::uint8_t red = reader.Byte();
        const std::uint8_t green = reader.Byte();
        // Red and green are read in statements of their own, because the order in which arguments
        // are evaluated is not fixed.
        entry = Pixel(red, green, reader.Byte());
    }
    return palette;
}

}  // namespace picture_formats

Picture PictureDecoder::Decode(ByteView bytes) {
    using namespace picture_formats;
    if (IsPng(bytes)) return DecodePng(bytes);
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return DecodeJpeg(bytes);
    if (StartsWith(bytes, "BM")) return DecodeBmp(bytes);
    // The `sv` suffix keeps the length; as plain C strings these would end at the first zero and
    // match everything.
    if (StartsWith(bytes, "\0\0\1\0"sv) || StartsWith(bytes, "\0\0\2\0"sv))
        return DecodeIcon(bytes);
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return DecodeGif(bytes);
    if (StartsWith(bytes, "\x0A")) return DecodePcx(bytes);
    return {};
}

OwnedGdiBitmap PictureDecoder::DecodeToBitmap(ByteView bytes) {
    Picture picture = Decode(bytes);
    if (picture.IsEmpty()) return {};

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width;
    // Bottom-up, since `GetObject` cannot tell whoever gets the handle that it is otherwise.
    format.bmiHeader.biHeight = picture.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    OwnedGdiBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return {};

    auto* out = static_cast<std::uint32_t*>(bits);
    // Writes the last row first to suit the bottom-up bitmap. Rows of 32-bit pixels need no
    // padding, so `out` runs straight on from one to the next.
    for (int y = picture.height - 1; y >= 0; --y) {
        out = std::ranges::copy(picture_formats::RowOf(picture, y), out).out;
    }
    return bitmap;
}

}  // namespace limitup
