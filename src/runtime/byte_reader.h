#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/byte_set.h"

namespace limitup {

/// Reads little-endian fields from bytes that cannot be trusted. Once a read has run past the end
/// it and all later ones give nothing, so a caller may read a whole record and ask `Failed` once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : rest_(bytes) {}

    bool Failed() const { return failed_; }
    ByteView Rest() const { return rest_; }

    /// All `count` bytes, or none.
    ByteView Take(std::size_t count) {
        if (count > rest_.size()) {
            failed_ = true;
            rest_ = {};
            return {};
        }
        const ByteView taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }
    void Skip(std::size_t count) { Take(count); }

    std::uint8_t Byte() { return Field<std::uint8_t>(); }
    std::uint16_t Word() { return Field<std::uint16_t>(); }
    std::uint32_t DoubleWord() { return Field<std::uint32_t>(); }

    /// A number or a plain structure, laid out as in memory.
    template <class T>
    T Field() {
        T field{};
        CopyToMemory(&field, Take(sizeof field));
        return field;
    }

private:
    ByteView rest_;
    bool failed_ = false;
};

}  // namespace limitup
