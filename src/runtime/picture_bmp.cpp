/*
 * Turns a bitmap, with or without its file header, into rows of 0xAARRGGBB pixels. Both entry
 * points first read the header, masks and palette into one `BitmapFormat`, leaving the reader just
 * past the palette, and then unpack plain rows or run-length codes through `PixelAt`. `StoredRow`
 * hides whether the file runs bottom-up. Alpha is settled last, over the finished picture: a file
 * bitmap without any becomes opaque, while an icon then takes its transparency from the mask
 * behind the pixels.
 */
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

#include "runtime/picture_formats.h"

namespace limitup::picture_formats {
namespace {

/// What follows a zero count in run-length data. Any other value counts literal pixels.
enum RunEscape : std::uint8_t { kEndOfRow = 0, kEndOfBitmap = 1, kJump = 2 };

// The defaults are the layout of uncompressed 32-bit pixels. They serve 24-bit ones too, whose
// missing top byte reads as alpha 0.
struct ChannelMasks {
    std::uint32_t red = 0x00FF0000;
    std::uint32_t green = 0x0000FF00;
    std::uint32_t blue = 0x000000FF;
    std::uint32_t alpha = 0xFF000000;
};
// Uncompressed 16-bit pixels have five bits per channel and leave the top bit unused.
constexpr ChannelMasks kFiveBitMasks{.red = 0x7C00, .green = 0x03E0, .blue = 0x001F, .alpha = 0};

/// All that stands before the pixels, whichever version of the header gave it.
struct BitmapFormat {
    // 64 bits wide, so that any size a header can state reaches the limits of `BlankPicture`
    // unchanged.
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    DWORD compression = BI_RGB;
    ChannelMasks masks;
    Palette palette;
};

bool IsSupported(const BitmapFormat& format) {
    const int bits = format.bitsPerPixel;
    switch (format.compression) {
        case BI_RGB:
            // Accepts 1, 2, 4, 8, 16, 24 and 32 bits. Zero has no single bit set and is refused.
            return bits == 24 || (bits <= 32 && std::has_single_bit(static_cast<unsigned>(bits)));
        case BI_RLE4:
            return bits == 4;
        case BI_RLE8:
            return bits == 8;
        case BI_BITFIELDS:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

/// Every later version of the header begins like this one; the one earlier version is widened.
BITMAPINFOHEADER ReadHeader(ByteReader reader) {
    // The size is read through a copy, since the header structure itself begins with that field.
    if (ByteReader(reader).DoubleWord() != sizeof(BITMAPCOREHEADER)) {
        return reader.Field<BITMAPINFOHEADER>();
    }
    const auto core = reader.Field<BITMAPCOREHEADER>();
    // Fields that the short header lacks stay 0, which means no compression and a full palette.
    BITMAPINFOHEADER header{};
    header.biSize = core.bcSize;
    header.biWidth = core.bcWidth;
    header.biHeight = core.bcHeight;
    header.biBitCount = core.bcBitCount;
    return header;
}

/// The masks follow the basic header, inside a longer one or after it. Only the former has alpha.
ChannelMasks ReadMasks(ByteReader atHeader, DWORD headerSize) {
    // `atHeader` is the caller's reader by value, still at the header's start, so nothing read
    // here moves the caller on.
    atHeader.Skip(sizeof(BITMAPINFOHEADER));
    const bool hasAlpha = headerSize >= sizeof(BITMAPINFOHEADER) + sizeof(ChannelMasks);
    return {.red = atHeader.DoubleWord(),
            .green = atHeader.DoubleWord(),
            .blue = atHeader.DoubleWord(),
            .alpha = hasAlpha ? atHeader.DoubleWord() : 0};
}

Palette ReadPalette(ByteReader& reader, const BITMAPINFOHEADER& header) {
    const DWORD fullCount = header.biBitCount <= 8 ? 1U << header.biBitCount : 0;
    // A stated count is capped at what the pixels can index: 300 colours at 8 bits become 256.
    // Above 8 bits the count is 0, whatever the header says.
    const DWORD count = header.biClrUsed != 0 ? std::min(header.biClrUsed, fullCount) : fullCount;
    Palette palette;
    for (DWORD index = 0; index < count; ++index) {
        const auto entry = reader.Field<RGBTRIPLE>();
        // Entries are three bytes after the short header and four after the later ones.
        if (header.biSize != sizeof(BITMAPCOREHEADER)) reader.Skip(1);
        palette[static_cast<std::uint8_t>(index)] =
            Pixel(entry.rgbtRed, entry.rgbtGreen, entry.rgbtBlue);
    }
    return palette;
}

std::optional<BitmapFormat> ReadFormat(ByteReader& reader) {
    const BITMAPINFOHEADER header = ReadHeader(reader);
    if (header.biSize < sizeof header && header.biSize != sizeof(BITMAPCOREHEADER)) return {};

    BitmapFormat format;
    format.width = header.biWidth;
    // Widened before `abs`, because the lowest 32-bit height has no positive counterpart in 32
    // bits.
    format.height = std::abs(std::int64_t{header.biHeight});
    format.topDown = header.biHeight < 0;
    format.bitsPerPixel = header.biBitCount;
    format.compression = header.biCompression;
    if (format.bitsPerPixel == 16) format.masks = kFiveBitMasks;
    if (format.compression == BI_BITFIELDS) {
        format.masks = ReadMasks(reader, header.biSize);
        // After a basic header the three masks stand between it and the palette, so they must be
        // stepped over as well; in a longer header they are part of `biSize`.
        if (header.biSize == sizeof header) reader.Skip(3 * sizeof(DWORD));
    }
    reader.Skip(header.biSize);
    format.palette = ReadPalette(reader, header);
    if (reader.Failed() || !IsSupported(format)) return {};
    return format;
}

/// The masked bits, stretched to 0..255.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    // Adding half the mask rounds to nearest: with mask 0x7C00, a five-bit 16 is 16384, and (16384
    // * 255 + 15872) / 31744 gives 132. The product needs 64 bits when the mask lies in the top
    // byte.
    return static_cast<std::uint8_t>((std::uint64_t{value & mask} * 255 + mask / 2) / mask);
}

std::uint32_t PixelAt(const BitmapFormat& format, ByteView row, int x) {
    if (format.bitsPerPixel <= 8) return format.palette[PackedValue(row, x, format.bitsPerPixel)];
    const int size = format.bitsPerPixel / 8;
    std::uint32_t value = 0;
    // Copies two, three or four bytes into the low end of `value`; the rest stays 0.
    CopyToMemory(&value, row.subspan(x * size, size));
    const ChannelMasks& masks = format.masks;
    return Pixel(Channel(value, masks.red), Channel(value, masks.green), Channel(value, masks.blue),
                 Channel(value, masks.alpha));
}

/// The row of the picture that the file has at `index`.
std::span<std::uint32_t> StoredRow(Picture& picture, const BitmapFormat& format, int index) {
    return RowOf(picture, format.topDown ? index : picture.height - 1 - index);
}

/// Rows are padded to whole double words.
ByteView TakeRow(ByteReader& reader, int width, int bitsPerPixel) {
    // Three 24-bit pixels are 72 bits, which round up to three double words, or 12 bytes.
    return reader.Take((width * bitsPerPixel + 31) / 32 * 4);
}

bool ReadRows(ByteReader& reader, const BitmapFormat& format, Picture& picture) {
    for (int index = 0; index < picture.height; ++index) {
        const ByteView source = TakeRow(reader, picture.width, format.bitsPerPixel);
        if (reader.Failed()) return false;
        const std::span row = StoredRow(picture, format, index);
        for (int x = 0; x < picture.width; ++x) row[x] = PixelAt(format, source, x);
    }
    return true;
}

// Fills the picture from run-length codes. Only the end-of-bitmap code counts as success, so data
// that stops earlier is refused. Pixels that the codes skip stay 0 and turn black once the caller
// makes them opaque.
bool ReadRuns(ByteReader& reader, const BitmapFormat& format, Picture& picture) {
    const int bits = format.bitsPerPixel;
    int x = 0;
    int y = 0;
    // Some writers encode a row's padding too, so what overshoots the row is dropped.
    const auto put = [&](std::uint32_t pixel) {
        if (x < picture.width) StoredRow(picture, format, y)[x++] = pixel;
    };
    while (true) {
        const ByteView code = reader.Take(2);
        if (reader.Failed()) return false;
        const int count = code[0];
        const std::uint8_t value = code[1];
        if (count == 0 && value == kEndOfBitmap) return true;
        // Checked after the end code, which may rightly follow the last row's end, and before
        // anything is drawn, so that `put` has a valid row.
        if (y >= picture.height) return false;

        if (count != 0) {
            // At 4 bits the two halves of the byte alternate: count 3 with value 0x12 draws 1, 2,
            // 1.
            for (int i = 0; i < count; ++i) put(PixelAt(format, code.last(1), i % (8 / bits)));
        } else if (value == kEndOfRow) {
            x = 0;
            ++y;
        } else if (value == kJump) {
            x = std::min(x + reader.Byte(), picture.width);
            y += reader.Byte();
        } else {
            // Literal pixels are padded to whole 16-bit words: three at 8 bits take 4 bytes.
            const ByteView literal = reader.Take((value * bits + 15) / 16 * 2);
            for (int i = 0; i < value && !reader.Failed(); ++i) put(PixelAt(format, literal, i));
        }
    }
}

Picture ReadPixels(ByteReader& reader, const BitmapFormat& format) {
    Picture picture = BlankPicture(format.width, format.height);
    const bool hasRuns = format.compression == BI_RLE4 || format.compression == BI_RLE8;
    if (picture.IsEmpty() || !(hasRuns ? ReadRuns : ReadRows)(reader, format, picture)) return {};
    return picture;
}

/// Most writers of 32-bit bitmaps leave the fourth byte 0 and mean nothing by it.
bool HasAlpha(const BitmapFormat& format, const Picture& picture) {
    const auto shows = [](std::uint32_t pixel) { return (pixel & kOpaque) != 0; };
    // Palette colours are already opaque and would always pass, which would keep an icon's mask
    // from being applied.
    return format.bitsPerPixel > 8 && std::ranges::any_of(picture.pixels, shows);
}

}  // namespace

Picture DecodeBmp(ByteView bytes) {
    ByteReader reader(bytes);
    const auto file = reader.Field<BITMAPFILEHEADER>();
    const std::optional<BitmapFormat> format = ReadFormat(reader);
    if (!format) return {};

    ByteReader pixels(bytes);
    pixels.Skip(file.bfOffBits);
    // More bytes left than after the palette means that the pixels would start inside the headers.
    // A gap between the two is allowed.
    if (pixels.Rest().size() > reader.Rest().size()) return {};
    Picture picture = ReadPixels(pixels, *format);
    if (!HasAlpha(*format, picture)) {
        for (std::uint32_t& pixel : picture.pixels) pixel |= kOpaque;
    }
    return picture;
}

Picture DecodeIconBitmap(ByteView bytes) {
    ByteReader reader(bytes);
    std::optional<BitmapFormat> format = ReadFormat(reader);
    if (!format) return {};
    format->height /= 2;  // The header counts the mask's rows too.

    Picture picture = ReadPixels(reader, *format);
    // With real alpha the mask is not even read, so it may be absent.
    if (HasAlpha(*format, picture)) return picture;
    for (int index = 0; index < picture.height; ++index) {
        const ByteView mask = TakeRow(reader, picture.width, 1);
        if (reader.Failed()) return {};
        const std::span row = StoredRow(picture, *format, index);
        for (int x = 0; x < picture.width; ++x) {
            // A set mask bit clears the whole pixel, colour included.
            row[x] = PackedValue(mask, x, 1) ? 0 : row[x] | kOpaque;
        }
    }
    return picture;
}

}  // namespace limitup::picture_formats
