#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/text_value.h"

namespace limitup {

/// The numbered misuses that end the program.
enum class RuntimeErrorCode {
    IndexAboveSize = 1,
    NotANumber = 2,
    WrongIndexCount = 3,
    IndexBelowOne = 4,
    TypeMismatch = 5,
    UnbalancedStack = 6,
    ChoiceOutOfRange = 9,
    NegativeArraySize = 10,
};

/// Shows the fatal error report and ends the process with exit code -1. No exit routine and no
/// destructor runs.
[[noreturn]] void RuntimeFatalError(RuntimeErrorCode code);
[[noreturn]] void RuntimeFatalError(const TextValue& message);

/// The same report, for memory that could not be had; it needs none itself. Every failed `new`
/// ends here, unless a `FailedAllocationsThrow` lives on its thread. `new (std::nothrow)` and
/// `malloc` still answer null.
[[noreturn]] void ReportFailedAllocation(std::uint64_t bytes);

#ifdef LIMITUP_CHECKED
/// A heap of a test's own under `new` and `delete`, in the checked build: `allocate` answers null
/// to leave a block to the usual heap, and `release` answers false for a block that is not its own.
/// `refuse` answers true for a block that is to fail as if no memory were left.
struct HeapHooks {
    void* (*allocate)(std::size_t bytes) = nullptr;
    bool (*release)(void* memory) = nullptr;
    bool (*refuse)(std::size_t bytes) = nullptr;
};
/// Takes effect at once, also for blocks that are deleted later.
void SetHeapHooks(HeapHooks hooks);
#endif

/// While one lives, a failed `new` on its thread throws std::bad_alloc in place of the report: for
/// work on outside data, whose size is not the program's to choose, and which can be given up.
/// No handler or callback may run meanwhile.
class FailedAllocationsThrow {
public:
    FailedAllocationsThrow() { ++depth_; }
    FailedAllocationsThrow(const FailedAllocationsThrow&) = delete;
    FailedAllocationsThrow& operator=(const FailedAllocationsThrow&) = delete;
    ~FailedAllocationsThrow() { --depth_; }

    static bool Apply() { return depth_ > 0; }

private:
    static inline thread_local int depth_ = 0;
};

}  // namespace limitup
