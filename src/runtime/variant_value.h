#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/byte_set.h"
#include "runtime/date_time.h"
#include "runtime/text_value.h"
#include "runtime/win32.h"

namespace limitup {

/// Owns one OLE VARIANT. A copy is deep.
class VariantValue {
public:
    VariantValue() = default;
    explicit VariantValue(const TextValue& text);
    explicit VariantValue(std::uint8_t number);
    explicit VariantValue(std::int16_t number);
    explicit VariantValue(int number);
    explicit VariantValue(float number);
    explicit VariantValue(double number);
    explicit VariantValue(bool truth);
    explicit VariantValue(DateTimeValue time);
    /// The mark of an argument that is left out.
    explicit VariantValue(std::nullopt_t);
    /// A pointer would pass for a bool.
    explicit VariantValue(const void*) = delete;

    VariantValue(const VariantValue& other);
    VariantValue(VariantValue&& other) noexcept;
    VariantValue& operator=(VariantValue other) noexcept;
    ~VariantValue() { Clear(); }

    void Clear();
    bool IsEmpty() const { return variant_.vt == VT_EMPTY; }

    /// Becomes a one-dimensional array of the bytes.
    void AssignBytes(ByteView bytes);
    /// Empty unless it holds such an array.
    ByteSet Bytes() const;
    /// The length of `Bytes()`, without a copy.
    std::size_t ByteCount() const;

    /// Converted by the rules of automation; empty, 0 or false when it does not convert.
    TextValue AsText() const;
    double AsNumber() const;
    bool AsBool() const;

    const VARIANT& Get() const { return variant_; }
    /// Empties it for a call that answers through a pointer.
    VARIANT* Out();

private:
    /// Empty when it does not convert.
    VariantValue ConvertedTo(VARTYPE type) const;
    /// For system calls that only read a VARIANT, yet are not declared so.
    VARIANT* AsSource() const { return const_cast<VARIANT*>(&variant_); }

    VARIANT variant_{};
};

}  // namespace limitup
