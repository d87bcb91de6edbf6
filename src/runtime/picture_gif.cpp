#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "runtime/picture_formats.h"

namespace limitup::picture_formats {
namespace {

constexpr std::size_t kSignatureSize = 6;
constexpr std::uint8_t kExtensionBlock = 0x21;
constexpr std::uint8_t kImageBlock = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;

constexpr std::uint8_t kHasPalette = 0x80;
constexpr std::uint8_t kInterlaced = 0x40;
constexpr std::uint8_t kPaletteSizeBits = 0x07;
constexpr std::uint8_t kHasTransparentIndex = 0x01;

constexpr int kWidestCode = 12;
constexpr std::size_t kCodeCount = 1 << kWidestCode;

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    Palette palette;
    int rootBits = 0;  ///< The width of the codes that stand for one pixel.
    ByteSet codes;
};

/// Reads codes of changing width, the first from the lowest bits.
class CodeReader {
public:
    explicit CodeReader(ByteView bytes) : reader_(bytes) {}

    std::optional<std::size_t> Next(int width) {
        for (; bitCount_ < width; bitCount_ += 8) bits_ |= reader_.Byte() << bitCount_;
        if (reader_.Failed()) return std::nullopt;
        const std::size_t code = bits_ & ((1U << width) - 1);
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

private:
    ByteReader reader_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

/// The frame's palette indexes in stored order; none when the codes are corrupt or too few.
ByteSet ExpandCodes(const Frame& frame) {
    // Every string of the LZW table has been written already, so an entry only says where.
    struct Written {
        std::size_t start;
        std::size_t length;
    };
    const std::size_t clearCode = std::size_t{1} << frame.rootBits;
    const std::size_t firstTableCode = clearCode + 2;
    const auto pixelCount = static_cast<std::size_t>(frame.width) * frame.height;
    std::vector<Written> table;
    CodeReader reader(frame.codes);

    ByteSet indexes;
    while (indexes.size() < pixelCount) {
        const std::size_t nextCode = firstTableCode + table.size();
        const auto code = reader.Next(static_cast<int>(std::bit_width(nextCode - 1)));
        if (code == clearCode) {
            table.clear();
            continue;
        }
        if (!code || code == clearCode + 1 || code >= nextCode) return {};

        const std::size_t start = indexes.size();
        if (code < clearCode) {
            indexes.push_back(static_cast<std::uint8_t>(*code));
        } else {
            const Written string = table[*code - firstTableCode];
            for (std::size_t i = 0; i < string.length; ++i) {
                indexes.push_back(indexes[string.start + i]);
            }
        }
        // The new entry is this string and the first pixel of the next one.
        if (nextCode < kCodeCount) table.push_back({start, indexes.size() - start + 1});
    }
    return indexes;
}

/// The frame's row numbers in stored order.
std::vector<int> RowOrder(const Frame& frame) {
    std::vector<int> rows;
    const auto addPass = [&](int first, int step) {
        for (int y = first; y < frame.height; y += step) rows.push_back(y);
    };
    if (frame.interlaced) {
        addPass(0, 8);
        for (const int step : {8, 4, 2}) addPass(step / 2, step);
    } else {
        addPass(0, 1);
    }
    return rows;
}

/// A frame that overhangs the file's own screen size widens the picture, as it does in browsers.
Picture Render(const Frame& frame, int screenWidth, int screenHeight) {
    if (frame.rootBits < 2 || frame.rootBits > 8) return {};
    Picture picture = BlankPicture(std::max(screenWidth, frame.left + frame.width),
                                   std::max(screenHeight, frame.top + frame.height));
    if (picture.IsEmpty()) return {};
    const ByteSet indexes = ExpandCodes(frame);
    if (indexes.empty()) return {};

    auto index = indexes.begin();
    for (const int y : RowOrder(frame)) {
        const std::span row = RowOf(picture, frame.top + y).subspan(frame.left, frame.width);
        for (std::uint32_t& pixel : row) pixel = frame.palette[*index++];
    }
    return picture;
}

/// Joins the length-prefixed pieces that all data is stored in.
ByteSet ReadSubBlocks(ByteReader& reader) {
    ByteSet data;
    while (const std::uint8_t size = reader.Byte()) {
        const ByteView piece = reader.Take(size);
        data.insert(data.end(), piece.begin(), piece.end());
    }
    return data;
}

Palette ReadPalette(ByteReader& reader, std::uint8_t flags, const Palette& fallback) {
    if (!(flags & kHasPalette)) return fallback;
    return Palette::ReadRgb(reader, 2 << (flags & kPaletteSizeBits));
}

/// `graphicControl` is the data of the extension that precedes the frame, if one does.
Frame ReadFrame(ByteReader& reader, const Palette& globalPalette, ByteView graphicControl) {
    Frame frame;
    frame.left = reader.Word();
    frame.top = reader.Word();
    frame.width = reader.Word();
    frame.height = reader.Word();
    const std::uint8_t flags = reader.Byte();
    frame.interlaced = flags & kInterlaced;
    frame.palette = ReadPalette(reader, flags, globalPalette);
    frame.rootBits = reader.Byte();
    frame.codes = ReadSubBlocks(reader);

    ByteReader control(graphicControl);
    if (control.Byte() & kHasTransparentIndex) {
        control.Skip(sizeof(std::uint16_t));  // The frame's delay.
        frame.palette[control.Byte()] = 0;
    }
    return frame;
}

}  // namespace

Picture DecodeGif(ByteView bytes) {
    ByteReader reader(bytes);
    reader.Skip(kSignatureSize);
    const int width = reader.Word();
    const int height = reader.Word();
    const std::uint8_t flags = reader.Byte();
    reader.Skip(2);  // The background index and the aspect ratio.
    const Palette globalPalette = ReadPalette(reader, flags, {});

    // The later frames are read too, since only the trailer shows that the file is whole.
    std::optional<Frame> firstFrame;
    ByteSet graphicControl;
    for (std::uint8_t block = reader.Byte(); block != kTrailer; block = reader.Byte()) {
        if (block == kExtensionBlock) {
            const std::uint8_t label = reader.Byte();
            const ByteSet data = ReadSubBlocks(reader);
            if (label == kGraphicControlLabel) graphicControl = data;
        } else if (block == kImageBlock) {
            const Frame frame = ReadFrame(reader, globalPalette, graphicControl);
            if (!firstFrame) firstFrame = frame;
        } else {
            return {};
        }
    }
    return firstFrame ? Render(*firstFrame, width, height) : Picture{};
}

}  // namespace limitup::picture_formats
