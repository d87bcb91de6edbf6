#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ui/framework/drawing/geometry.h"

// Values behind addresses that arrive as numbers, as those of `GetProperty` do. The caller vouches
// for the address; it need not be aligned.

namespace limitup {

/// An address as a plain value.
inline std::intptr_t Identity(const void* address) {
    return reinterpret_cast<std::intptr_t>(address);
}

template <class T>
T ReadAt(std::intptr_t address) {
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

inline RectF ReadRectF(std::intptr_t address) {
    return ReadAt<RectF>(address);
}

inline Size ReadSize(std::intptr_t address) {
    return ReadAt<Size>(address);
}

inline std::int32_t PeekInt(std::intptr_t address) {
    return ReadAt<std::int32_t>(address);
}

inline void PokeInt(std::intptr_t address, std::int32_t value) {
    std::memcpy(reinterpret_cast<void*>(address), &value, sizeof value);
}

/// Stores the value, and answers the one that was there.
inline std::int32_t ExchangeInt(std::int32_t value, std::intptr_t address) {
    const std::int32_t previous = PeekInt(address);
    PokeInt(address, value);
    return previous;
}

inline void FreeExecutable(void* block) {
    VirtualFree(block, 0, MEM_RELEASE);
}

using ExecutableMemory = Owned<void*, FreeExecutable>;

/// Zeroed memory that may be written and run. Null when the system refuses.
inline ExecutableMemory AllocExecutable(std::size_t size) {
    return ExecutableMemory(VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_EXECUTE_READWRITE));
}

}  // namespace limitup
