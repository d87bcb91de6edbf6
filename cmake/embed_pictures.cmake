# Writes OUTPUT.h and OUTPUT.cpp with one span of bytes for each of FILES: caption_strip.png becomes
# limitup::pictures::kCaptionStrip. Those named in WITHOUT_SIGNATURE lose the PNG signature.
cmake_minimum_required(VERSION 3.25)

set(signature_size 8)
set(span "std::span<const std::uint8_t>")

function(constant_name result name)
    set(constant k)
    string(REPLACE "_" ";" words ${name})
    foreach(word IN LISTS words)
        string(SUBSTRING ${word} 0 1 initial)
        string(SUBSTRING ${word} 1 -1 rest)
        string(TOUPPER ${initial} initial)
        string(APPEND constant ${initial}${rest})
    endforeach()
    set(${result} ${constant} PARENT_SCOPE)
endfunction()

foreach(file IN LISTS FILES)
    cmake_path(GET file STEM name)
    constant_name(constant ${name})
    set(offset 0)
    if(name IN_LIST WITHOUT_SIGNATURE)
        set(offset ${signature_size})
    endif()
    file(READ ${file} bytes OFFSET ${offset} HEX)
    string(REGEX REPLACE "(..)" "0x\\1," bytes ${bytes})
    string(APPEND declarations "extern const ${span} ${constant};\n")
    string(APPEND definitions
        "constexpr std::uint8_t ${constant}Bytes[] = {${bytes}};\n"
        "constinit const ${span} ${constant}{${constant}Bytes};\n")
endforeach()

file(CONFIGURE OUTPUT ${OUTPUT}.h CONTENT [[
#pragma once

#include <cstdint>
#include <span>

namespace limitup::pictures {
@declarations@}
]])
file(CONFIGURE OUTPUT ${OUTPUT}.cpp CONTENT [[
#include "resources/pictures.h"

namespace limitup::pictures {
@definitions@}
]])
