#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/picture_formats.h"

namespace limitup::picture_formats {
namespace {

struct DirectoryHeader {
    std::uint16_t reserved;
    std::uint16_t type;
    std::uint16_t imageCount;
};

struct DirectoryEntry {
    std::uint8_t width;
    std::uint8_t height;
    std::uint8_t colourCount;
    std::uint8_t reserved;
    std::uint32_t depthOrHotSpot;
    std::uint32_t size;
    std::uint32_t offset;
};

/// A side of 256 pixels is stored as 0.
int SideOf(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

/// The larger image is the better; at one size, the one with more data has the more colours.
std::pair<int, std::uint32_t> QualityOf(const DirectoryEntry& entry) {
    return {SideOf(entry.width) * SideOf(entry.height), entry.size};
}

}  // namespace

Picture DecodeIcon(ByteView bytes) {
    ByteReader directory(bytes);
    std::vector<DirectoryEntry> entries(directory.Field<DirectoryHeader>().imageCount);
    for (DirectoryEntry& entry : entries) {
        entry = directory.Field<DirectoryEntry>();
        if (std::uint64_t{entry.offset} + entry.size > bytes.size()) return {};
    }
    if (directory.Failed() || entries.empty()) return {};

    const DirectoryEntry best = std::ranges::max(entries, {}, QualityOf);
    const ByteView image = bytes.subspan(best.offset, best.size);
    return IsPng(image) ? DecodePng(image) : DecodeIconBitmap(image);
}

}  // namespace limitup::picture_formats
