#pragma once

#include <cstddef>
#include <deque>

#include "runtime/win32.h"

namespace limitup {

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
