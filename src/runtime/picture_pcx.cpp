#include <array>
#include <optional>

#include "runtime/picture_formats.h"

namespace limitup::picture_formats {
namespace {

constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::uint8_t kPaletteMark = 0x0C;
constexpr std::size_t kTrailingPaletteSize = 1 + Palette::kSize * 3;
constexpr int kHeaderColours = 16;

struct Header {
    std::uint8_t signature;
    std::uint8_t version;
    std::uint8_t runLengthEncoded;
    std::uint8_t bitsPerPlane;
    std::uint16_t left, top, right, bottom;  ///< All inclusive.
    std::uint16_t horizontalDpi, verticalDpi;
    std::array<std::uint8_t, kHeaderColours * 3> palette;
    std::uint8_t reserved;
    std::uint8_t planes;
    std::uint16_t bytesPerPlane;  ///< In one row.
    std::array<std::uint8_t, 60> unused;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int Depth() const { return bitsPerPlane * planes; }
    bool IsTrueColour() const { return bitsPerPlane == 8 && (planes == 3 || planes == 4); }
    bool HasTrailingPalette() const { return bitsPerPlane == 8 && planes == 1; }
    bool HasHeaderPalette() const { return Depth() >= 1 && Depth() <= 4 && bitsPerPlane != 3; }
};
static_assert(sizeof(Header) == 128);

bool IsSupported(const Header& header) {
    return (header.IsTrueColour() || header.HasTrailingPalette() || header.HasHeaderPalette()) &&
           header.runLengthEncoded <= 1 &&
           header.bytesPerPlane * 8 >= header.Width() * header.bitsPerPlane;
}

/// Expands the runs, which may reach from one row into the next.
class RunReader {
public:
    RunReader(ByteView bytes, bool hasRuns) : reader_(bytes), hasRuns_(hasRuns) {}

    bool Fill(ByteSet& row) {
        for (std::uint8_t& byte : row) {
            while (left_ == 0) StartRun();
            --left_;
            byte = value_;
        }
        return !reader_.Failed();
    }

private:
    void StartRun() {
        value_ = reader_.Byte();
        left_ = 1;
        if (hasRuns_ && value_ >= kRunMark) {
            left_ = value_ - kRunMark;
            value_ = reader_.Byte();
        }
    }

    ByteReader reader_;
    bool hasRuns_;
    std::uint8_t value_ = 0;
    int left_ = 0;
};

/// Takes a trailing palette off the end of `body`.
std::optional<Palette> TakePalette(const Header& header, ByteView& body) {
    if (header.HasTrailingPalette()) {
        if (body.size() < kTrailingPaletteSize) return std::nullopt;
        ByteReader trailer(body.last(kTrailingPaletteSize));
        body = body.first(body.size() - kTrailingPaletteSize);
        if (trailer.Byte() != kPaletteMark) return std::nullopt;
        return Palette::ReadRgb(trailer, Palette::kSize);
    }
    ByteReader reader(header.palette);
    Palette palette = Palette::ReadRgb(reader, kHeaderColours);
    // Black-and-white files often leave the palette blank.
    if (header.Depth() == 1 && palette[0] == palette[1]) {
        palette[0] = Pixel(0, 0, 0);
        palette[1] = Pixel(0xFF, 0xFF, 0xFF);
    }
    return palette;
}

/// A row holds its planes one after another: the channels, or the bits of a palette index.
std::uint32_t PixelAt(const Header& header, const Palette& palette, ByteView row, int x) {
    const auto sample = [&](int plane) {
        return PackedValue(row.subspan(plane * header.bytesPerPlane), x, header.bitsPerPlane);
    };
    if (header.IsTrueColour()) {
        return Pixel(sample(0), sample(1), sample(2), header.planes == 4 ? sample(3) : 0xFF);
    }
    std::uint8_t index = 0;
    for (int plane = 0; plane < header.planes; ++plane) {
        index |= sample(plane) << (plane * header.bitsPerPlane);
    }
    return palette[index];
}

}  // namespace

Picture DecodePcx(ByteView bytes) {
    ByteReader reader(bytes);
    const auto header = reader.Field<Header>();
    if (reader.Failed() || !IsSupported(header)) return {};
    ByteView body = reader.Rest();
    const std::optional<Palette> palette = TakePalette(header, body);
    if (!palette) return {};

    Picture picture = BlankPicture(header.Width(), header.Height());
    RunReader runs(body, header.runLengthEncoded);
    ByteSet source = ZeroBytes(header.planes * header.bytesPerPlane);
    for (int y = 0; y < picture.height; ++y) {
        if (!runs.Fill(source)) return {};
        const std::span row = RowOf(picture, y);
        for (int x = 0; x < picture.width; ++x) row[x] = PixelAt(header, *palette, source, x);
    }
    return picture;
}

}  // namespace limitup::picture_formats
