#pragma once

#include <initializer_list>

#include "runtime/byte_set.h"

namespace limitup {

/// A GIF of one pixel whose frames are red, green and blue, with these delays.
inline ByteSet MakeGif(std::initializer_list<int> delays) {
    ByteSet gif;
    const auto add = [&](std::initializer_list<int> bytes) {
        for (const int byte : bytes) gif.push_back(static_cast<std::uint8_t>(byte));
    };
    add({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x81, 3, 0});
    add({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0});
    for (int colour = 0; const int delay : delays) {
        add({0x21, 0xF9, 4, 0, delay, delay >> 8, 0, 0});
        add({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        // Three codes of three bits: clear, the pixel, end.
        const int codes = 4 | colour++ << 3 | 5 << 6;
        add({2, 2, codes, codes >> 8, 0});
    }
    add({0x3B});
    return gif;
}

}  // namespace limitup
