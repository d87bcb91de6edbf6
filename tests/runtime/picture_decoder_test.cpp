#include "runtime/picture_decoder.h"

#include <gmock/gmock.h>
#include <malloc.h>
#include <psapi.h>

#include <random>

#include "support/sample_pictures.h"

namespace limitup {
namespace {

std::int64_t HeapBytesInUse() {
    std::int64_t total = 0;
    for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;) {
        if (block._useflag == _USEDENTRY) total += block._size;
    }
    return total;
}

std::size_t PeakMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

ByteSet Mutated(ByteSet file, unsigned seed) {
    constexpr std::uint8_t kExtremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    std::mt19937 random(seed);
    for (unsigned changes = 1 + random() % 4; changes > 0; --changes) {
        const auto place = file.begin() + random() % file.size();
        const auto byte = static_cast<std::uint8_t>(random());
        switch (random() % 8) {
            case 0:
                file.erase(place);
                break;
            case 1:
                file.insert(place, byte);
                break;
            case 2:
            case 3:
            case 4:
                *place = kExtremes[byte % std::size(kExtremes)];
                break;
            default:
                *place = byte;
        }
    }
    return file;
}

TEST(PictureDecoderTest, ReadsEveryFormat) {
    for (const auto& [name, file, expected, tolerance] : SamplePictures()) {
        SCOPED_TRACE(name);
        const Picture picture = PictureDecoder::Decode(file);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        const auto channels = [](const Picture& of) {
            return BytesAt(of.pixels.data(), of.width * of.height * 4);
        };
        EXPECT_THAT(channels(picture),
                    testing::Pointwise(testing::DoubleNear(tolerance), channels(expected)));
    }
}

TEST(PictureDecoderTest, RefusesAFileCutShortAnywhere) {
    for (const SamplePicture& sample : SamplePictures()) {
        for (int length = 0; length < BytesLength(sample.file); ++length) {
            EXPECT_TRUE(PictureDecoder::Decode(BytesLeft(sample.file, length)).IsEmpty())
                << sample.name << " cut to " << length;
        }
    }
}

TEST(PictureDecoderTest, RefusesWhatIsTooLarge) {
    const auto blankRow = [](int width) {
        return EncodePng({width, 1, std::vector<std::uint32_t>(width)});
    };
    EXPECT_FALSE(PictureDecoder::Decode(blankRow(PictureDecoder::kMaxSide)).IsEmpty());
    EXPECT_TRUE(PictureDecoder::Decode(blankRow(PictureDecoder::kMaxSide + 1)).IsEmpty());

    // A GIF's frame may be smaller than its screen, so nothing but the limit stops this one.
    const std::vector samples = SamplePictures();
    const ByteSet gif = std::ranges::find(samples, "GIF", &SamplePicture::name)->file;
    const auto withSide = [&](int side) {
        return ReplaceBytes(gif, 7, 4, ToBytes(side << 16 | side));
    };
    EXPECT_EQ(PictureDecoder::Decode(withSide(100)).width, 100);
    EXPECT_TRUE(PictureDecoder::Decode(withSide(PictureDecoder::kMaxSide)).IsEmpty());
}

TEST(PictureDecoderTest, SurvivesMutatedFiles) {
    constexpr unsigned kSeeds = 500;
    constexpr std::size_t kMostMemory = 256 << 20;
    const std::vector samples = SamplePictures();
    const std::size_t peakBefore = PeakMemory();
    const int objectsBefore = LiveObject::Count();
    for (const SamplePicture& sample : samples) {
        // A crash leaves no report, so the seeds in hand are named beforehand.
        std::printf("%s, seeds 1 to %u\n", sample.name.c_str(), kSeeds);
        std::fflush(stdout);
        const std::int64_t heapBefore = HeapBytesInUse();
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            const Picture picture = PictureDecoder::Decode(Mutated(sample.file, seed));
            ASSERT_EQ(std::ssize(picture.pixels), picture.width * picture.height)
                << "seed " << seed;
            ASSERT_LT(PeakMemory() - peakBefore, kMostMemory) << "seed " << seed;
        }
        const std::int64_t leaked = HeapBytesInUse() - heapBefore;
        EXPECT_EQ(leaked, 0) << sample.name;
    }
    EXPECT_EQ(LiveObject::Count(), objectsBefore);

    const std::int64_t heapBefore = HeapBytesInUse();
    const ByteSet kept = ZeroBytes(100);
    EXPECT_GT(HeapBytesInUse(), heapBefore) << "this measure cannot see a leak";
}

}  // namespace
}  // namespace limitup
