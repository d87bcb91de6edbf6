#pragma once

#include <cstddef>
#include <type_traits>

#include "runtime/win32.h"

namespace limitup {

class ControlBase;

/// In the checked build, gives each allocation from now on pages of its own, which fault when it is
/// overrun or used after it is deleted; off, allocations come from the usual heap again. The
/// release build's `new` has no hook for it, so there it guards only `Guarded` objects.
void GuardAllocations(bool on);

/// Guards the allocations of a scope.
class GuardedAllocations {
public:
    GuardedAllocations() { GuardAllocations(true); }
    GuardedAllocations(const GuardedAllocations&) = delete;
    GuardedAllocations& operator=(const GuardedAllocations&) = delete;
    ~GuardedAllocations() { GuardAllocations(false); }
};

/// Pages of its own for an object of the stress program, in either build: see `GuardAllocations`.
/// They are never handed out again within the run.
void* AllocateGuardedObject(std::size_t bytes, std::size_t alignment);
void FreeGuardedObject(void* block, std::size_t alignment);

/// An object whose memory cannot be touched once it is deleted, so that a use of it crashes at
/// once. MinGW has no address sanitizer to do that.
template <class T>
class Guarded : public T {
public:
    // A control class ends its life first in its destructor, and this is one.
    ~Guarded() {
        if constexpr (std::is_base_of_v<ControlBase, T>) this->EndLife();
    }

    static void* operator new(std::size_t size) { return AllocateGuardedObject(size, alignof(T)); }
    static void operator delete(void* block) { FreeGuardedObject(block, alignof(T)); }
};

}  // namespace limitup
