#pragma once

#include <cstdint>
#include <vector>

#include "runtime/byte_set.h"
#include "runtime/system_handles.h"

namespace limitup {

/// Decoded pixels. The empty picture has none.
struct Picture {
    int width = 0;
    int height = 0;
    /// 0xAARRGGBB, not premultiplied, row by row from the top.
    std::vector<std::uint32_t> pixels = {};

    bool IsEmpty() const { return pixels.empty(); }
};

/// Decodes PNG, JPEG, BMP, ICO, CUR, GIF and PCX, told apart by their first bytes. Of an animation
/// it takes the first frame, of an icon the largest image.
///
/// The bytes need not be trusted: whatever is cut short, corrupt or too large gives an empty
/// result.
class PictureDecoder {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxPixels = 4096 * 4096;

    static Picture Decode(ByteView bytes);
    /// The picture as a 32-bit DIB section.
    static OwnedGdiBitmap DecodeToBitmap(ByteView bytes);
};

}  // namespace limitup
