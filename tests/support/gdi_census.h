#pragma once

#include <cstdint>

#include "runtime/win32.h"

namespace limitup {

/// How many GDI objects of one kind, such as OBJ_MEMDC, the process holds, the system's own among
/// them, which the library's owners do not count. Wine's GDI answers for a handle by the table
/// index in its low word alone, so every index is asked.
inline int CountGdiObjects(DWORD kind) {
    int count = 0;
    for (std::uintptr_t index = 1; index <= 0xFFFF; ++index) {
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) == kind;
    }
    return count;
}

}  // namespace limitup
