#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "runtime/fatal_error.h"

namespace limitup {

/// An array whose indexes start at 1 and are checked on every access: a bad one is a fatal error.
/// Ask `Has` first where an index comes from outside.
///
/// It has one dimension unless it was made by `WithDimensions`. A single index then counts
/// through all elements, and any change of length makes it one-dimensional again.
template <class T>
class ValueArray {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ValueArray() = default;
    ValueArray(std::initializer_list<T> elements) : elements_(elements) {}

    static ValueArray WithDimensions(std::initializer_list<int> sizes) {
        std::size_t count = 1;
        for (const int size : sizes) {
            if (size < (sizes.size() > 1 ? 1 : 0) || __builtin_mul_overflow(count, size, &count)) {
                RuntimeFatalError(RuntimeErrorCode::NegativeArraySize);
            }
        }
        ValueArray array;
        array.elements_.resize(count);
        if (sizes.size() > 1) array.dimensions_ = sizes;
        return array;
    }

    int Size() const { return static_cast<int>(elements_.size()); }
    bool IsEmpty() const { return elements_.empty(); }
    bool Has(int index) const { return index >= 1 && index <= Size(); }

    T& operator[](int index) { return elements_[Offset(index, Size())]; }
    const T& operator[](int index) const { return elements_[Offset(index, Size())]; }
    /// The element at one index per dimension.
    T& At(std::initializer_list<int> indexes) { return elements_[Offset(indexes)]; }
    const T& At(std::initializer_list<int> indexes) const { return elements_[Offset(indexes)]; }

    void Append(T element) { Flattened().push_back(std::move(element)); }
    /// Inserts before `position`, which may be one past the end.
    void Insert(int position, T element) {
        Flattened().insert(begin() + Offset(position, Size() + 1), std::move(element));
    }
    /// Removes as many of `count` elements as exist from `position` on.
    void Remove(int position, int count = 1) {
        if (position > Size()) return;
        const auto first = begin() + Offset(position, Size());
        Flattened().erase(first, first + std::clamp(count, 0, Size() - position + 1));
    }
    void Clear() { Flattened().clear(); }
    /// Keeps the elements that still fit; new ones are empty values.
    void Redefine(int size) {
        if (size < 0) RuntimeFatalError(RuntimeErrorCode::NegativeArraySize);
        Flattened().resize(size);
    }

    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    friend bool operator==(const ValueArray&, const ValueArray&) = default;

private:
    static std::ptrdiff_t Offset(int index, int size) {
        if (index < 1) RuntimeFatalError(RuntimeErrorCode::IndexBelowOne);
        if (index > size) RuntimeFatalError(RuntimeErrorCode::IndexAboveSize);
        return index - 1;
    }

    std::ptrdiff_t Offset(std::initializer_list<int> indexes) const {
        if (indexes.size() == 1) return Offset(*indexes.begin(), Size());
        if (dimensions_.empty() || indexes.size() != dimensions_.size()) {
            RuntimeFatalError(RuntimeErrorCode::WrongIndexCount);
        }
        std::ptrdiff_t offset = 0;
        auto size = dimensions_.begin();
        for (const int index : indexes) {
            offset = offset * *size + Offset(index, *size);
            ++size;
        }
        return offset;
    }

    std::vector<T>& Flattened() {
        dimensions_.clear();
        return elements_;
    }

    std::vector<T> elements_;
    std::vector<int> dimensions_;  ///< Empty for one dimension.
};

}  // namespace limitup
