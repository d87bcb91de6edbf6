#include <png.h>

#include <cstdint>

#include "runtime/owned.h"
#include "runtime/picture_formats.h"

namespace limitup::picture_formats {
namespace {

/// The type and the checksum of the chunk that closes every file.
constexpr std::uint8_t kEndChunk[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

}  // namespace

// The library's simplified interface keeps its long jumps to itself.
Picture DecodePng(ByteView bytes) {
    // The library stops at the last row, and would not notice a file that is cut short after it.
    if (FindBytes(bytes, kEndChunk) == kNotFound) return {};

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const Owned<png_image*, png_image_free> reading(&image);
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};

    Picture picture = BlankPicture(image.width, image.height);
    if (picture.IsEmpty()) return {};
    image.format = PNG_FORMAT_BGRA;
    // Otherwise 16-bit samples without a gamma would be taken for linear light, and brightened.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return {};
    return picture;
}

}  // namespace limitup::picture_formats
