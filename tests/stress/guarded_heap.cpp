// Every allocation by `new` in the checked stress program while the guard is on, and every
// `Guarded` object in either build, gets pages of its own. The block ends where a page that can
// never be touched begins, and its pages are decommitted when it is deleted and never handed out
// again. So an overrun, a use after free and a double delete fault at the very instruction that
// does them, which MinGW, having no address sanitizer, could not show otherwise. A 64-bit program's
// address space lasts for any run; a 32-bit one's lasts for some hundreds of the random driver's
// seeds, and the program stops when it has run out.

#include "stress/guarded.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef LIMITUP_CHECKED
#include "runtime/fatal_error.h"
#endif

namespace limitup {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kArenaBytes =
    sizeof(void*) == 8 ? std::size_t{1} << 40 : std::size_t{1} << 26;
constexpr std::size_t kDefaultAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::uint64_t kLiveMark = 0x4755415244454421;
constexpr unsigned char kPadding = 0xA5;

/// Just before the block, which ends where its guard page begins.
struct BlockHeader {
    std::uint64_t mark;
    std::size_t pages;
    std::size_t size;
};

std::size_t RoundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

class GuardedHeap {
public:
    bool IsOn() const { return on_.load(std::memory_order_relaxed); }
    void SwitchOn(bool on) { on_.store(on, std::memory_order_relaxed); }

    /// `alignment` is at most a page. Null when no address space is left.
    void* Allocate(std::size_t size, std::size_t alignment) {
        const std::size_t ahead = RoundUp(sizeof(BlockHeader), alignment);
        const std::size_t rounded = RoundUp(size, alignment);
        const std::size_t pages = (ahead + rounded + kPage - 1) / kPage;

        char* const start = Take((pages + 1) * kPage);
        if (!start || !VirtualAlloc(start, pages * kPage, MEM_COMMIT, PAGE_READWRITE)) {
            return nullptr;
        }
        char* const block = start + pages * kPage - rounded;
        *reinterpret_cast<BlockHeader*>(block - ahead) = {kLiveMark, pages, size};
        // What the rounding leaves before the guard page is checked when the block goes.
        std::memset(block + size, kPadding, rounded - size);
        return block;
    }

    void Free(char* block, std::size_t alignment) {
        // The header of a block that went already lies on a decommitted page: reading it faults.
        const auto& header =
            *reinterpret_cast<const BlockHeader*>(block - RoundUp(sizeof(BlockHeader), alignment));
        if (header.mark != kLiveMark) Fail("deleted a block that it never gave out");
        const std::size_t pages = header.pages;
        char* const end = block + RoundUp(header.size, alignment);
        if (reinterpret_cast<std::uintptr_t>(end) % kPage != 0)
            Fail("deleted a block off its start");
        for (const char* padding = block + header.size; padding < end; ++padding) {
            if (static_cast<unsigned char>(*padding) != kPadding) Fail("found a block overrun");
        }
        VirtualFree(end - pages * kPage, pages * kPage, MEM_DECOMMIT);
    }

    bool Owns(const void* pointer) const {
        const auto* byte = static_cast<const char*>(pointer);
        const int count = arenaCount_.load(std::memory_order_acquire);
        for (int i = 0; i < count; ++i) {
            if (byte >= arenas_[i] && byte < arenas_[i] + kArenaBytes) return true;
        }
        return false;
    }

private:
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "The guarded heap %s.\n", what);
        std::fflush(stderr);
        __builtin_trap();
    }

    /// Address space that nothing has used yet, from arenas that are never given back.
    char* Take(std::size_t bytes) {
        AcquireSRWLockExclusive(&lock_);
        if (bytes > static_cast<std::size_t>(end_ - next_)) NewArena();
        char* const start = bytes <= static_cast<std::size_t>(end_ - next_) ? next_ : nullptr;
        if (start) next_ += bytes;
        ReleaseSRWLockExclusive(&lock_);
        return start;
    }

    void NewArena() {
        const int count = arenaCount_.load(std::memory_order_relaxed);
        if (count == std::ssize(arenas_)) return;
        auto* arena =
            static_cast<char*>(VirtualAlloc(nullptr, kArenaBytes, MEM_RESERVE, PAGE_NOACCESS));
        if (!arena) return;
        arenas_[count] = next_ = arena;
        end_ = arena + kArenaBytes;
        arenaCount_.store(count + 1, std::memory_order_release);
    }

    std::atomic<bool> on_ = false;
    SRWLOCK lock_ = SRWLOCK_INIT;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::array<char*, 64> arenas_{};
    std::atomic<int> arenaCount_ = 0;
};

constinit GuardedHeap heap;

#ifdef LIMITUP_CHECKED
void* AllocateGuarded(std::size_t bytes) {
    return heap.IsOn() ? heap.Allocate(bytes, kDefaultAlignment) : nullptr;
}

bool ReleaseGuarded(void* memory) {
    if (!memory || !heap.Owns(memory)) return false;
    heap.Free(static_cast<char*>(memory), kDefaultAlignment);
    return true;
}
#endif

}  // namespace

void GuardAllocations(bool on) {
#ifdef LIMITUP_CHECKED
    heap.SwitchOn(on);
    // Blocks from the guarded heap may be deleted at any time after, so its hooks stay.
    if (on) SetHeapHooks({.allocate = AllocateGuarded, .release = ReleaseGuarded});
#else
    static_cast<void>(on);
#endif
}

void* AllocateGuardedObject(std::size_t bytes, std::size_t alignment) {
    void* const block = heap.Allocate(bytes, alignment);
    if (!block) {
        std::fprintf(stderr, "The guarded heap has no address space left.\n");
        std::fflush(stderr);
        __builtin_trap();
    }
    return block;
}

void FreeGuardedObject(void* block, std::size_t alignment) {
    if (block) heap.Free(static_cast<char*>(block), alignment);
}

}  // namespace limitup
