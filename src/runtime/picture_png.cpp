#include <png.h>

#include <algorithm>
#include <cstdint>

#include "runtime/picture_formats.h"

namespace limitup::picture_formats {
namespace {

/// The type and the checksum of the chunk that closes every file.
constexpr std::uint8_t kEndChunk[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

/// One run of the PNG library over a file in memory. The library's simplified interface would do
/// this in two calls, but it puts the pixels of an interlaced picture with 16-bit samples in the
/// wrong places.
///
/// The library leaves a failed call by a long jump, which lands in the member function that made
/// the call; none of those holds anything with a destructor.
class PngReader {
public:
    explicit PngReader(ByteView bytes) : rest_(bytes) {}
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    bool ReadHeader() {
        if (!info_) return false;
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_read_fn(png_, this, Read);
        // Faults that leave the pixels readable, such as a colour profile that contradicts
        // itself, are only warned of.
        png_set_benign_errors(png_, 1);
        png_read_info(png_, info_);
        return true;
    }

    png_uint_32 Width() const { return png_get_image_width(png_, info_); }
    png_uint_32 Height() const { return png_get_image_height(png_, info_); }

    /// `picture` has the size that the header gave.
    bool ReadPixels(Picture& picture) {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_expand(png_);
        png_set_scale_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_);
        // Colours go to sRGB from the gamma that the file gives. A file that gives none is taken
        // to be in sRGB already, at 16 bits as at 8.
        png_set_alpha_mode(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        if (png_get_rowbytes(png_, info_) != picture.width * sizeof(std::uint32_t)) return false;

        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < picture.height; ++y) {
                png_read_row(png_, reinterpret_cast<png_bytep>(RowOf(picture, y).data()), nullptr);
            }
        }
        return true;
    }

private:
    static void Read(png_structp png, png_bytep data, std::size_t size) {
        auto& reader = *static_cast<PngReader*>(png_get_io_ptr(png));
        if (size > reader.rest_.size()) png_error(png, "cut short");
        std::ranges::copy(reader.rest_.first(size), data);
        reader.rest_ = reader.rest_.subspan(size);
    }

    [[noreturn]] static void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void IgnoreWarning(png_structp, png_const_charp) {}

    png_structp png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    png_infop info_ = png_ ? png_create_info_struct(png_) : nullptr;
    ByteView rest_;
};

}  // namespace

Picture DecodePng(ByteView bytes) {
    // The library stops at the last row, and would not notice a file that is cut short after it.
    if (FindBytes(bytes, kEndChunk) == kNotFound) return {};
    PngReader reader(bytes);
    if (!reader.ReadHeader()) return {};
    Picture picture = BlankPicture(reader.Width(), reader.Height());
    if (picture.IsEmpty() || !reader.ReadPixels(picture)) return {};
    return picture;
}

}  // namespace limitup::picture_formats
