#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/byte_reader.h"
#include "runtime/picture_decoder.h"

// The parts of `PictureDecoder`. Each decoder answers the empty picture for what it cannot read.

namespace limitup::picture_formats {

Picture DecodePng(ByteView bytes);
Picture DecodeJpeg(ByteView bytes);
Picture DecodeBmp(ByteView bytes);
/// Icons and cursors.
Picture DecodeIcon(ByteView bytes);
/// One image of an icon: a bitmap without its file header, followed by a mask.
Picture DecodeIconBitmap(ByteView bytes);
Picture DecodeGif(ByteView bytes);
Picture DecodePcx(ByteView bytes);

bool IsPng(ByteView bytes);

/// A transparent picture, or the empty one for a size outside the decoder's limits.
Picture BlankPicture(std::int64_t width, std::int64_t height);
std::span<std::uint32_t> RowOf(Picture& picture, int y);

inline constexpr std::uint32_t kOpaque = 0xFF000000;

constexpr std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t alpha = 0xFF) {
    return static_cast<std::uint32_t>(alpha << 24 | red << 16 | green << 8 | blue);
}

/// Always has an entry for every value of a byte; those the file does not give are black.
class Palette {
public:
    static constexpr std::size_t kSize = 256;

    /// Reads `count` entries of a red, a green and a blue byte.
    static Palette ReadRgb(ByteReader& reader, int count);

    std::uint32_t& operator[](std::uint8_t index) { return entries_[index]; }
    std::uint32_t operator[](std::uint8_t index) const { return entries_[index]; }

private:
    std::vector<std::uint32_t> entries_ = std::vector(kSize, kOpaque);
};

/// One of the values of 1, 2, 4 or 8 bits that are packed into a row, the first in the top bits.
constexpr std::uint8_t PackedValue(ByteView row, int index, int bits) {
    const int bitOffset = index * bits;
    return (row[bitOffset / 8] >> (8 - bits - bitOffset % 8)) & ((1 << bits) - 1);
}

}  // namespace limitup::picture_formats
