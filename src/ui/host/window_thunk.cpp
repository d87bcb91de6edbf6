#include "ui/host/window_thunk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "ui/framework/raw_memory.h"

namespace limitup {
namespace {

#pragma pack(push, 1)
#if defined(__i386__)
struct Thunk {
    std::uint8_t callNext[5] = {0xE8, 4, 0, 0, 0};  // Pushes the address of the next field.
    HostProcedure procedure;
    std::uint8_t popEcx = 0x59;
    std::uint8_t moveToFirstArgument[4] = {0xC7, 0x44, 0x24, 0x04};  // mov dword [esp + 4], host
    HostHandle host;
    std::uint8_t jumpThroughEcx[2] = {0xFF, 0x21};
};
static_assert(sizeof(Thunk) == 20);
#elif defined(__x86_64__)
struct Thunk {
    std::uint8_t moveToRax[2] = {0x48, 0xB8};
    HostProcedure procedure;
    std::uint8_t moveToFirstArgument = 0xB9;  // mov ecx, host
    HostHandle host;
    std::uint8_t jumpToRax[2] = {0xFF, 0xE0};
};
#else
#error "There is no window procedure thunk for this processor."
#endif
#pragma pack(pop)

void Write(void* code, const Thunk& thunk) {
    std::memcpy(code, &thunk, sizeof thunk);
    FlushInstructionCache(GetCurrentProcess(), code, sizeof thunk);
}

/// The pages that hold the thunks, each given back to the system with its last thunk. A slot that
/// was given back is taken again only once every other of its page has been, so that a call into
/// a thunk that has gone meets a trap for as long as it can. Only the window's thread comes here.
class ThunkPages {
public:
    void* Take(bool mayTakeAPage) {
        auto page = std::ranges::find_if(pages_, &Page::HasUnused);
        if (page == pages_.end()) page = std::ranges::find_if(pages_, &Page::HasReturned);
        if (page == pages_.end()) {
            if (!mayTakeAPage) return nullptr;
            // The pages are this object's to give back, not the leak checks' to count.
            auto* const base = static_cast<std::byte*>(AllocExecutable(kPageBytes).Disown());
            if (!base) return nullptr;
            page = pages_.insert(pages_.end(), Page{.base = base});
        }
        ++page->taken;
        const std::size_t slot = page->HasUnused() ? page->unused++ : page->PopReturned();
        return page->base + slot * sizeof(Thunk);
    }

    void Give(void* code) {
        auto* const address = static_cast<std::byte*>(code);
        const auto page = std::ranges::find_if(pages_, [&](const Page& candidate) {
            return address >= candidate.base && address < candidate.base + kPageBytes;
        });
        if (page == pages_.end()) return;
        std::memset(address, kTrap, sizeof(Thunk));
        FlushInstructionCache(GetCurrentProcess(), address, sizeof(Thunk));
        if (--page->taken == 0) {
            FreeExecutable(page->base);
            pages_.erase(page);
            return;
        }
        page->returned.push_back(static_cast<std::size_t>(address - page->base) / sizeof(Thunk));
    }

private:
    static constexpr std::size_t kPageBytes = 4096;
    static constexpr std::size_t kSlots = kPageBytes / sizeof(Thunk);
    static constexpr std::uint8_t kTrap = 0xCC;  // int3

    struct Page {
        std::byte* base;
        std::size_t unused = 0;  ///< Slots from here on were never taken.
        std::size_t taken = 0;
        std::deque<std::size_t> returned;

        bool HasUnused() const { return unused < kSlots; }
        bool HasReturned() const { return !returned.empty(); }
        std::size_t PopReturned() {
            const std::size_t slot = returned.front();
            returned.pop_front();
            return slot;
        }
    };

    std::vector<Page> pages_;
};

/// Never destroyed: a window may still call a thunk while the program ends.
ThunkPages& Pages() {
    static auto* const pages = new ThunkPages;
    return *pages;
}

}  // namespace

WndProcThunk::WndProcThunk(WndProcThunk&& other) noexcept
    : code_(std::exchange(other.code_, nullptr)) {}

WndProcThunk& WndProcThunk::operator=(WndProcThunk&& other) noexcept {
    if (this != &other) {
        Free();
        code_ = std::exchange(other.code_, nullptr);
    }
    return *this;
}

WndProcThunk::~WndProcThunk() {
    Free();
}

void WndProcThunk::Retarget(HostHandle host, HostProcedure procedure) const {
    if (code_) Write(code_, {.procedure = procedure, .host = host});
}

void WndProcThunk::Free() {
    if (void* const code = std::exchange(code_, nullptr)) Pages().Give(code);
}

WndProcThunk MakeWndProcThunk(HostHandle host, HostProcedure procedure, bool mayTakeAPage) {
    void* const code = Pages().Take(mayTakeAPage);
    if (code) Write(code, {.procedure = procedure, .host = host});
    return WndProcThunk(code);
}

}  // namespace limitup
