/*
 * Builds small picture files, by hand or through libjpeg and libpng, and pairs each with the
 * pixels a decoder should give for it. Apart from the grey JPEG they show one pattern of 5 by 3
 * pixels, whose colour numbers are in `kIndexes`. `Pattern` turns these into the expected pixels,
 * while the builders encode the same numbers through `Writer`, whose chained calls append bytes in
 * file order. `SamplePictures` puts files and expectations together.
 */
#include "support/sample_pictures.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace limitup {
namespace {

// The odd width leaves padding in the rows of every format.
constexpr int kWidth = 5;
constexpr int kHeight = 3;
constexpr std::array<std::uint32_t, 4> kColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
// The rows from the top are 0 0 0 1 2, 3 2 1 0 3 and 1 1 2 2 0. The 4-bit and run-length bitmaps,
// the icon's mask and the GIF codes below spell them out by hand, so a change here has to be
// repeated there.
constexpr std::array<int, kWidth* kHeight> kIndexes = {0, 0, 0, 1, 2, 3, 2, 1, 0, 3, 1, 1, 2, 2, 0};

struct Writer {
    ByteSet bytes;

    /// Little-endian numbers of `size` bytes each.
    Writer& Put(int size, std::initializer_list<std::int64_t> values) {
        for (const std::int64_t value : values) {
            // The cast keeps the lowest byte of each shifted value, so excess high bits drop out
            // and negative numbers come out in two's complement: -3 in four bytes is FD FF FF FF.
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<BYTE>(value >> 8 * i));
        }
        return *this;
    }
    Writer& Put(ByteView more) {
        for (const BYTE byte : more) bytes.push_back(byte);
        return *this;
    }
    Writer& Text(std::string_view text) { return Put(ToBytes(TextValue::FromBytes(text))); }
    // Counts from the start of `bytes`, not from the last `Put`, so a row is padded correctly only
    // if the row before it ended on a multiple too.
    Writer& PadTo(std::size_t multiple) {
        while (bytes.size() % multiple != 0) bytes.push_back(0);
        return *this;
    }
    Writer& RgbPalette() {
        // One byte is kept of each shifted colour, which drops the alpha: 0xFF00FF00 becomes 00 FF
        // 00.
        for (const std::uint32_t colour : kColours) Put(1, {colour >> 16, colour >> 8, colour});
        return *this;
    }
};

// `firstColour` stands in for index 0 alone, so that formats with transparency can expect a
// translucent or empty pixel there.
Picture Pattern(std::uint32_t firstColour = kColours[0]) {
    Picture picture{kWidth, kHeight};
    for (const int index : kIndexes)
        picture.pixels.push_back(index ? kColours[index] : firstColour);
    return picture;
}

ByteSet EncodeJpeg(const Picture& picture, J_COLOR_SPACE space, bool progressive) {
    jpeg_compress_struct state{};
    jpeg_error_mgr errors{};
    state.err = jpeg_std_error(&errors);
    jpeg_create_compress(&state);
    // The finished JPEG has to fit in these 4096 bytes, because the result is taken from this
    // buffer.
    ByteSet file = ZeroBytes(4096);
    BYTE* data = file.data();
    auto size = static_cast<unsigned long>(file.size());
    jpeg_mem_dest(&state, &data, &size);
    state.image_width = picture.width;
    state.image_height = picture.height;
    state.input_components = 4;
    // A pixel 0xAARRGGBB lies in memory as blue, green, red, alpha. The input space has to be set
    // before `jpeg_set_defaults`, which reads it, and the space of the file after it, since the
    // defaults choose one as well.
    state.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&state);
    jpeg_set_colorspace(&state, space);
    jpeg_set_quality(&state, 100, TRUE);
    // Full resolution for the first component, like the others, keeps colour from being averaged
    // across neighbouring pixels, which would exceed the tolerance in so small a pattern.
    state.comp_info[0].h_samp_factor = state.comp_info[0].v_samp_factor = 1;
    if (progressive) jpeg_simple_progression(&state);
    jpeg_start_compress(&state, TRUE);
    // libjpeg takes rows through pointers that are not const, hence the copy.
    std::vector pixels = picture.pixels;
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<JSAMPLE*>(&pixels[y * picture.width]);
        jpeg_write_scanlines(&state, &row, 1);
    }
    // Finishing flushes the last bytes and stores the true length in `size`, so the file can be
    // cut to it only afterwards.
    jpeg_finish_compress(&state);
    jpeg_destroy_compress(&state);
    file.resize(size);
    return file;
}

/// The pattern's rows from the bottom, each pixel as `values[index]` in `size` bytes.
ByteSet BitmapRows(int size, std::array<std::uint32_t, 4> values) {
    // Bitmaps store the bottom row first and pad rows to four bytes: five pixels of three bytes
    // take 15 bytes and one of padding.
    Writer rows;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) rows.Put(size, {values[kIndexes[y * kWidth + x]]});
        rows.PadTo(4);
    }
    return rows.bytes;
}

// `height` is negative for rows stored from the top, and doubled for an icon, whose mask follows
// the colours. Up to 8 bits a four-colour palette comes after the 40 bytes, and for BI_BITFIELDS
// the three channel masks. `Bmp` counts both as part of the header when it works out where the
// pixels start.
ByteSet BitmapHeader(int bits, int compression = BI_RGB, int height = kHeight) {
    Writer header;
    header.Put(4, {40, kWidth, height}).Put(2, {1, bits});
    header.Put(4, {compression, 0, 0, 0, bits <= 8 ? 4 : 0, 0});
    if (bits <= 8) header.Put(4, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    if (compression == BI_BITFIELDS) header.Put(4, {0xF800, 0x07E0, 0x001F});
    return header.bytes;
}

ByteSet Bmp(ByteView header, const ByteSet& pixels) {
    // The file header has 14 bytes: "BM" and three numbers of four. With the 8-bit header of 40 +
    // 16 bytes the pixels start at 70.
    const int offset = 14 + BytesLength(header);
    Writer file;
    file.Text("BM").Put(4, {offset + BytesLength(pixels), 0, offset});
    return file.Put(header).Put(pixels).bytes;
}

/// The image comes after a smaller one, which must be passed over.
ByteSet Icon(int type, ByteView image) {
    // The decoy is one fully transparent pixel, so a decoder that took the first entry would
    // differ in size as well as colour.
    const ByteSet smaller = EncodePng({1, 1, {0}});
    // A directory header of 6 bytes and two entries of 16 put the first image at 38, and the real
    // one right behind it.
    constexpr int kOffset = 6 + 2 * 16;
    Writer file;
    file.Put(2, {0, type, 2});
    file.Put(1, {1, 1, 0, 0}).Put(4, {0, BytesLength(smaller), kOffset});
    file.Put(1, {kWidth, kHeight, 0, 0});
    file.Put(4, {0, BytesLength(image), kOffset + BytesLength(smaller)});
    return file.Put(smaller).Put(image).bytes;
}

/// The mask hides the pixels of the first colour.
ByteSet MaskedBitmap() {
    // The mask rows also run from the bottom, with the leftmost pixel in the top bit. The bottom
    // row 1 1 2 2 0 has index 0 in its fifth pixel, hence 0b00001000; the top row starts with
    // three, hence 0b11100000. `Put` writes the low byte first, so the other three bytes of each
    // row are padding.
    Writer image{BitmapHeader(24, BI_RGB, 2 * kHeight)};
    return image.Put(BitmapRows(3, kColours)).Put(4, {0b00001000, 0b00010000, 0b11100000}).bytes;
}

/// Codes are given with their widths in bits. The first colour is transparent.
ByteSet Gif(bool interlaced, std::initializer_list<std::pair<int, std::vector<int>>> codes) {
    // GIF packs codes from the lowest bit up: 4, 0, 6 in three bits each take bits 0 to 2, 3 to 5
    // and 6 to 8. The codes of one file must fit in these 64 bits, which are written as a single
    // block of 8 bytes; the two files use 54 and 49.
    std::uint64_t packed = 0;
    int bitCount = 0;
    for (const auto& [width, values] : codes) {
        for (const std::uint64_t value : values) {
            packed |= value << std::exchange(bitCount, bitCount + width);
        }
    }
    Writer file;
    file.Text("GIF89a").Put(2, {kWidth, kHeight}).Put(1, {0x81, 0, 0}).RgbPalette();
    file.Put(1, {0x21, 0xF9, 4, 1, 0, 0, 0, 0});
    file.Put(1, {0x2C}).Put(2, {0, 0, kWidth, kHeight}).Put(1, {interlaced ? 0x40 : 0, 2, 8});
    return file.Put(8, {static_cast<std::int64_t>(packed)}).Put(1, {0, 0x3B}).bytes;
}

/// `sample` gives the byte of one plane for a row and an offset.
ByteSet Pcx(int bits, int planes, int bytesPerPlane, auto sample) {
    Writer file;
    // The window is inclusive and starts away from zero: columns 7 to 11 and rows 9 to 11. A
    // decoder has to subtract to get 5 by 3.
    file.Put(1, {0x0A, 5, 1, bits}).Put(2, {7, 9, 6 + kWidth, 8 + kHeight, 72, 72});
    file.RgbPalette().PadTo(64).Put(1, {0, planes}).Put(2, {bytesPerPlane}).PadTo(128);
    for (int y = 0; y < kHeight; ++y) {
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < bytesPerPlane;) {
                const BYTE value = sample(plane, y, x);
                int run = 0;
                for (; x < bytesPerPlane && sample(plane, y, x) == value; ++x) ++run;
                // A byte of 0xC0 or more would read as a run length, so even a single one gets a
                // count: FF becomes C1 FF, while a lone 02 stays as it is. Runs end with the
                // plane's row, and with at most 6 bytes there they stay well below the limit of
                // 63.
                if (run > 1 || value >= 0xC0) file.Put(1, {0xC0 + run});
                file.Put(1, {value});
            }
        }
    }
    // The 256-colour palette stands at the end of the file behind a marker byte; the four colours
    // are filled up with 252 black ones.
    if (bits == 8 && planes == 1) file.Put(1, {0x0C}).RgbPalette().Put(ZeroBytes(252 * 3));
    return file.bytes;
}

BYTE IndexSample(int, int y, int x) {
    // With 6 bytes a row the last lies beyond the fifth pixel and is padding.
    return static_cast<BYTE>(x < kWidth ? kIndexes[y * kWidth + x] : 0);
}

BYTE ChannelSample(int plane, int y, int x) {
    // Planes 0, 1 and 2 are red, green and blue, by shifts of 16, 8 and 0.
    return static_cast<BYTE>(kColours[IndexSample(0, y, x)] >> (16 - 8 * plane));
}

BYTE BitSample(int plane, int y, int) {
    BYTE bits = 0;
    // Gathers one bit of each index, the leftmost pixel in the top bit. For the top row 0 0 0 1 2,
    // plane 0 gives 0b00010000 and plane 1 gives 0b00001000. Five pixels fit in one byte, so the
    // offset is not needed.
    for (int x = 0; x < kWidth; ++x) bits |= (IndexSample(0, y, x) >> plane & 1) << (7 - x);
    return bits;
}

/// RGBA with 16 bits a channel, each sample its 8-bit value repeated in both bytes.
ByteSet EncodeWidePng(const Picture& picture, bool interlaced) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ByteSet file;
    png_set_write_fn(
        png, &file,
        [](png_structp png, png_bytep data, std::size_t size) {
            auto& out = *static_cast<ByteSet*>(png_get_io_ptr(png));
            out.insert(out.end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, 16, PNG_COLOR_TYPE_RGBA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    // The outer vector has its full size from the start and a row's pointer is taken once that row
    // is filled, so no later growth moves the bytes it points to.
    std::vector<ByteSet> rows(picture.height);
    std::vector<png_bytep> rowStarts;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.pixels[y * picture.width + x];
            // These shifts give red, green, blue, alpha, the order PNG stores. As both bytes are
            // equal, 0x80 becomes 0x8080, which reduces to 0x80 again exactly.
            for (const int shift : {16, 8, 0, 24}) {
                rows[y].insert(rows[y].end(), 2, static_cast<BYTE>(pixel >> shift));
            }
        }
        rowStarts.push_back(rows[y].data());
    }
    // Needs the whole image at once, because with interlacing libpng goes over the rows several
    // times.
    png_write_image(png, rowStarts.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

}  // namespace

ByteSet EncodePng(const Picture& picture) {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(picture.width),
                    .height = static_cast<png_uint_32>(picture.height),
                    .format = PNG_FORMAT_BGRA};
    // An upper bound to allocate by; the write replaces it with the real length, to which the file
    // is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    ByteSet file(size);
    png_image_write_to_memory(&image, file.data(), &size, 0, picture.pixels.data(), 0, nullptr);
    file.resize(size);
    return file;
}

std::vector<SamplePicture> SamplePictures() {
    // The four channels differ, so a decoder that mixes them up cannot pass.
    constexpr std::uint32_t kTranslucent = 0x80402010;
    const Picture opaque = Pattern();
    const Picture translucent = Pattern(kTranslucent);
    // For the icon's mask and the transparent GIF colour, where index 0 shows nothing at all.
    const Picture holed = Pattern(0);
    const Picture grey{2, 1, {0xFF202020, 0xFFC0C0C0}};
    // This header is 12 bytes long and has 16-bit sizes, unlike the 40-byte one of `BitmapHeader`.
    const ByteSet coreHeader = Writer().Put(4, {12}).Put(2, {kWidth, kHeight, 1, 24}).bytes;
    // In the run-length bitmaps a pair is a count and a value, 0 0 ends a row, 0 1 the picture,
    // and 0 5 announces five literal pixels padded to an even number of bytes. The bottom row 1 1
    // 2 2 0 is thus 2 1, 2 2, 1 0. The two 32-bit bitmaps share a header: with every alpha byte
    // zero the picture is expected opaque, otherwise alpha counts. The interlaced GIF stores its
    // three rows in the order 0, 2, 1.
    return {
        {"PNG", EncodePng(translucent), translucent},
        // The plain twin shows that the file is sound, so that a fault in the interlaced one is
        // the decoder's.
        {"16-bit PNG", EncodeWidePng(translucent, false), translucent},
        {"interlaced 16-bit PNG", EncodeWidePng(translucent, true), translucent},
        {"JPEG", EncodeJpeg(opaque, JCS_YCbCr, false), opaque, 6},
        {"progressive JPEG", EncodeJpeg(opaque, JCS_YCbCr, true), opaque, 6},
        {"grey JPEG", EncodeJpeg(grey, JCS_GRAYSCALE, false), grey, 2},
        {"24-bit BMP", Bmp(BitmapHeader(24), BitmapRows(3, kColours)), opaque},
        {"BMP with the oldest header", Bmp(coreHeader, BitmapRows(3, kColours)), opaque},
        {"8-bit BMP", Bmp(BitmapHeader(8), BitmapRows(1, {0, 1, 2, 3})), opaque},
        {"top-down 4-bit BMP",
         Bmp(BitmapHeader(4, BI_RGB, -kHeight),
             {0x00, 0x01, 0x20, 0, 0x32, 0x10, 0x30, 0, 0x11, 0x22, 0x00, 0}),
         opaque},
        {"5-6-5 BMP",
         Bmp(BitmapHeader(16, BI_BITFIELDS), BitmapRows(2, {0xF800, 0x07E0, 0x001F, 0xFFFF})),
         opaque},
        {"32-bit BMP without alpha",
         Bmp(BitmapHeader(32), BitmapRows(4, {0xFF0000, 0xFF00, 0xFF, 0xFFFFFF})), opaque},
        {"32-bit BMP with alpha",
         Bmp(BitmapHeader(32),
             BitmapRows(4, {kTranslucent, kColours[1], kColours[2], kColours[3]})),
         translucent},
        {"8-bit BMP with runs",
         Bmp(BitmapHeader(8, BI_RLE8),
             {2, 1, 2, 2, 1, 0, 0, 0, 0, 5, 3, 2, 1, 0, 3, 0, 0, 0, 3, 0, 1, 1, 1, 2, 0, 1}),
         opaque},
        {"4-bit BMP with runs",
         Bmp(BitmapHeader(4, BI_RLE4), {2,    0x11, 1, 0x20, 2, 0x20, 0, 0, 0,    5, 0x32,
                                        0x10, 0x30, 0, 0,    0, 3,    0, 2, 0x12, 0, 1}),
         opaque},
        {"icon with a mask", Icon(1, MaskedBitmap()), holed},
        {"cursor holding a PNG", Icon(2, EncodePng(translucent)), translucent},
        // Code 6 is used in the very step that defines it.
        {"GIF", Gif(false, {{3, {4, 0, 6, 1}}, {4, {2, 3, 2, 1, 0, 3, 1, 8}}, {5, {2, 0}}}), holed},
        {"interlaced GIF", Gif(true, {{3, {4, 0, 6, 1}}, {4, {2, 1, 8, 2, 0, 3, 9, 0}}, {5, {3}}}),
         holed},
        {"24-bit PCX", Pcx(8, 3, 6, ChannelSample), opaque},
        {"8-bit PCX", Pcx(8, 1, 6, IndexSample), opaque},
        {"planar PCX", Pcx(1, 2, 1, BitSample), opaque},
    };
}

}  // namespace limitup
