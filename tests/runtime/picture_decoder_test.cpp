/*
 * Feeds the decoder sample pictures whole, cut short, too wide and randomly damaged, and checks
 * the result against the expected pixels or against an empty picture. The damage test is built on
 * the helpers above it: one derives a broken file from a seed, one names the case in hand should
 * the process crash, and two measure memory. Those measures are compared as differences from a
 * reading taken beforehand, so what the process held earlier does not count.
 */
#include "runtime/picture_decoder.h"

#include <gmock/gmock.h>
#include <malloc.h>
#include <psapi.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>

#include "support/sample_pictures.h"

namespace limitup {
namespace {

// Sums the sizes of the C runtime heap's used blocks. A zeroed entry makes `_heapwalk` start at
// the first block, and the walk stops at the first result other than `_HEAPOK`.
std::int64_t HeapBytesInUse() {
    std::int64_t total = 0;
    for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;) {
        if (block._useflag == _USEDENTRY) total += block._size;
    }
    return total;
}

// A high-water mark of the whole process that does not fall when memory is freed, so a brief large
// allocation still shows after the call that made it.
std::size_t PeakMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

/// A crash leaves no test report, so while this lives a crash first prints the case in hand.
class CrashNote {
public:
    // Keeps only the pointer to the sample's characters, so the string must outlive the note. The
    // case is held in static members because neither handler is passed an object, which allows one
    // note at a time.
    CrashNote(const std::string& sample, unsigned seed) {
        sample_ = sample.c_str();
        seed_ = seed;
        // `signal` returns the handler it displaces, which `OnAbort` calls after printing and the
        // destructor puts back.
        nextOnAbort_ = std::signal(SIGABRT, OnAbort);
    }
    CrashNote(const CrashNote&) = delete;
    CrashNote& operator=(const CrashNote&) = delete;
    ~CrashNote() {
        std::signal(SIGABRT, nextOnAbort_);
        RemoveVectoredExceptionHandler(onException_);
    }

private:
    static void Print() { std::fprintf(stderr, "While decoding %s, seed %u\n", sample_, seed_); }
    static void OnAbort(int signal) {
        Print();
        nextOnAbort_(signal);
    }
    static LONG WINAPI OnException(EXCEPTION_POINTERS*) {
        Print();
        // Only reports: the search for a handler goes on, so the exception ends as it would have
        // without the note.
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline const char* sample_ = "";
    static inline unsigned seed_ = 0;
    static inline void (*nextOnAbort_)(int) = nullptr;
    // TRUE puts this handler ahead of the vectored ones already registered.
    void* onException_ = AddVectoredExceptionHandler(TRUE, OnException);
};

// Makes one to four changes, all drawn from the seed, so a reported seed reproduces the same file.
// The file needs at least four bytes: three erasures must still leave one, or the remainder below
// would divide by zero.
ByteSet Mutated(ByteSet file, unsigned seed) {
    constexpr std::uint8_t kExtremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    std::mt19937 random(seed);
    for (unsigned changes = 1 + random() % 4; changes > 0; --changes) {
        const auto place = file.begin() + random() % file.size();
        const auto byte = static_cast<std::uint8_t>(random());
        // Of eight equally likely draws, one erases, one inserts, three write an extreme value and
        // three write the random byte.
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
        // Views each pixel as its four channel bytes, so that the tolerance applies to a single
        // channel and not to a packed 32-bit value.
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
        // Positions count from one, so this overwrites offsets 6 to 9, the GIF's screen width and
        // height, each 16 bits with the low byte first. A side of 100 gives 0x00640064, written as
        // 64 00 64 00.
        return ReplaceBytes(gif, 7, 4, ToBytes(side << 16 | side));
    };
    // Shows that the edit leaves a readable file, so the refusal below is due to the size.
    // `kMaxSide` passed above for a row one pixel high, but here both sides have it.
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
        // Read anew for each sample, so that a leak is charged to the sample that caused it. Each
        // picture and note is gone by the end of its round.
        const std::int64_t heapBefore = HeapBytesInUse();
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            const CrashNote note(sample.name, seed);
            const Picture picture = PictureDecoder::Decode(Mutated(sample.file, seed));
            ASSERT_EQ(std::ssize(picture.pixels), picture.width * picture.height)
                << sample.name << ", seed " << seed;
            ASSERT_LT(PeakMemory() - peakBefore, kMostMemory) << sample.name << ", seed " << seed;
        }
        const std::int64_t leaked = HeapBytesInUse() - heapBefore;
        EXPECT_EQ(leaked, 0) << sample.name;
    }
    EXPECT_EQ(LiveObject::Count(), objectsBefore);

    // A control for the zero expected above: a block still held must raise the sum.
    const std::int64_t heapBefore = HeapBytesInUse();
    const ByteSet kept = ZeroBytes(100);
    EXPECT_GT(HeapBytesInUse(), heapBefore) << "this measure cannot see a leak";
}

}  // namespace
}  // namespace limitup
