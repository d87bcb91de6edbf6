#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "ui/framework/raw_memory.h"

// How a member of any type travels through `GetProperty` and `SetProperty`.

namespace limitup {

template <class T>
std::intptr_t ToPropertyValue(const T& member) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<std::intptr_t>(member);
    } else if constexpr (std::is_scalar_v<T>) {
        return static_cast<std::intptr_t>(member);
    } else {
        return Identity(&member);
    }
}

/// An empty routine reads as 0.
template <class Signature>
std::intptr_t ToPropertyValue(const std::function<Signature>& routine) {
    return routine ? Identity(&routine) : 0;
}

/// The address 0 empties a record.
template <class T>
void AssignPropertyValue(T& member, std::intptr_t value) {
    if constexpr (std::is_pointer_v<T>) {
        member = reinterpret_cast<T>(value);
    } else if constexpr (std::is_scalar_v<T>) {
        member = static_cast<T>(value);
    } else {
        member = value != 0 ? *reinterpret_cast<const T*>(value) : T{};
    }
}

}  // namespace limitup
