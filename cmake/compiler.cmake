# How everything is compiled and linked. The build types are Release and Checked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# Options structs are filled by designated initialisers, which leave fields out on purpose.
string(APPEND CMAKE_CXX_FLAGS " -Wall -Wextra -Werror -Wno-missing-field-initializers")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The x87's extra precision would round differently from the 64-bit build.
    string(APPEND CMAKE_CXX_FLAGS " -msse2 -mfpmath=sse")
endif()
add_link_options(-static)

# Line tables name the functions of a crash report; the product is stripped of them at its link.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG -ffunction-sections")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE -Wl,--gc-sections)

# MinGW has no sanitizer runtime, so undefined behaviour traps. Line numbers alone link fast.
string(JOIN " " CMAKE_CXX_FLAGS_CHECKED -O1 -g1 -DLIMITUP_CHECKED -D_GLIBCXX_ASSERTIONS
    -fsanitize=undefined,float-cast-overflow -fsanitize-undefined-trap-on-error)

# Precompiles `header` once, for the targets that name `name` in REUSE_FROM. For tools that cannot
# read the result, such as clang-tidy, configure with CMAKE_DISABLE_PRECOMPILE_HEADERS=ON.
function(add_precompiled_header name header)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${header})
endfunction()
