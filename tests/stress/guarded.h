#pragma once

#include <cstddef>
#include <deque>

#include "runtime/win32.h"

namespace limitup {

/// In the checked build, gives each allocation from now on pages of its own, which fault when it is
/// overrun or used after it is deleted; off, allocations come from the usual heap again. The
/// release build has no such heap and ignores it.
void GuardAllocations(bool on);

/// Guards the allocations of a scope.
class GuardedAllocations {
public:
    GuardedAllocations() { GuardAllocations(true); }
    GuardedAllocations(const GuardedAllocations&) = delete;
    GuardedAllocations& operator=(const GuardedAllocations&) = delete;
    ~GuardedAllocations() { GuardAllocations(false); }
};

/// An object whose memory cannot be touched for a while after it is deleted, so that a use of it
/// crashes at once. MinGW has no address sanitizer to do that.
template <class T>
class Guarded : public T {
public:
    static void* operator new(std::size_t size) {
        return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }

    static void operator delete(void* block) {
        constexpr std::size_t kMostKept = 64;
        static std::deque<void*> kept;
        VirtualFree(block, 0, MEM_DECOMMIT);
        kept.push_back(block);
        if (kept.size() > kMostKept) {
            VirtualFree(kept.front(), 0, MEM_RELEASE);
            kept.pop_front();
        }
    }
};

}  // namespace limitup
