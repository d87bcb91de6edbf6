#include <csetjmp>
#include <cstdio>

#include "runtime/picture_formats.h"

// It needs <cstdio> before it, and must see the Windows headers' types first.
#include <jpeglib.h>

namespace limitup::picture_formats {
namespace {

/// One run of the JPEG library, which leaves a failed call by a long jump. The jump lands in the
/// member function that made the call, and none of those holds anything with a destructor.
class JpegReader {
public:
    JpegReader() {
        state_.err = jpeg_std_error(&errors_);
        state_.client_data = this;
        errors_.error_exit = Fail;
        errors_.emit_message = FailOnWarning;
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() { jpeg_destroy_decompress(&state_); }

    bool ReadHeader(ByteView bytes) {
        if (setjmp(failure_)) return false;
        jpeg_create_decompress(&state_);
        jpeg_mem_src(&state_, bytes.data(), static_cast<unsigned long>(bytes.size()));
        return jpeg_read_header(&state_, TRUE) == JPEG_HEADER_OK;
    }

    JDIMENSION Width() const { return state_.image_width; }
    JDIMENSION Height() const { return state_.image_height; }

    /// `picture` has the size that the header gave.
    bool ReadPixels(Picture& picture) {
        if (setjmp(failure_)) return false;
        state_.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&state_);
        while (state_.output_scanline < state_.output_height) {
            const int y = static_cast<int>(state_.output_scanline);
            auto* row = reinterpret_cast<JSAMPLE*>(RowOf(picture, y).data());
            jpeg_read_scanlines(&state_, &row, 1);
        }
        return jpeg_finish_decompress(&state_);
    }

private:
    [[noreturn]] static void Fail(j_common_ptr state) {
        std::longjmp(static_cast<JpegReader*>(state->client_data)->failure_, 1);
    }

    /// The library only warns of corrupt or missing data, and makes up the pixels.
    static void FailOnWarning(j_common_ptr state, int level) {
        const bool isWarning = level < 0;
        if (isWarning) Fail(state);
    }

    jpeg_decompress_struct state_{};
    jpeg_error_mgr errors_{};
    std::jmp_buf failure_{};
};

}  // namespace

Picture DecodeJpeg(ByteView bytes) {
    JpegReader reader;
    if (!reader.ReadHeader(bytes)) return {};
    Picture picture = BlankPicture(reader.Width(), reader.Height());
    if (picture.IsEmpty() || !reader.ReadPixels(picture)) return {};
    return picture;
}

}  // namespace limitup::picture_formats
