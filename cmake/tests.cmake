# The programs that are not the product: one GoogleTest program per room, the gallery, the benchmark.

find_package(GTest CONFIG REQUIRED)
add_precompiled_header(tests_header cmake/precompiled_tests.h platform GTest::gmock)

add_library(manifest OBJECT cmake/common_controls.rc)
target_include_directories(manifest PRIVATE cmake)

file(GLOB support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(support OBJECT ${support_sources})
target_include_directories(support PUBLIC tests)
target_link_libraries(support PUBLIC ${top_room} GTest::gmock dbghelp ws2_32)
target_precompile_headers(support REUSE_FROM tests_header)

# A line for each test program, "NAME;SOURCE;...", from which tools/run_tests.py picks.
set(test_programs ${PROJECT_BINARY_DIR}/test_programs.txt)
file(WRITE ${test_programs} "")

# add_test_program(NAME GLOB...)
function(add_test_program name)
    file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE support manifest)
    target_precompile_headers(${name} REUSE_FROM tests_header)
    add_test(NAME ${name} COMMAND ${name})
    file(APPEND ${test_programs} "${name};${sources}\n")
endfunction()

add_test_program(runtime_test tests/runtime/*.cpp)
add_test_program(drawing_test tests/ui/framework/drawing/*.cpp)
add_test_program(framework_test tests/ui/framework/*.cpp)
add_test_program(host_test tests/ui/host/*.cpp)
add_test_program(listview_test tests/ui/listview/*.cpp)
add_test_program(controls_test tests/ui/controls/*.cpp tests/ui/controls/*/*.cpp)
add_test_program(app_test tests/app/*.cpp)
target_link_libraries(app_test PRIVATE iphlpapi)
add_test_program(stress_test tests/stress/*.cpp)

# add_tool(NAME GLOB [LINK_OPTION...])
function(add_tool name glob)
    file(GLOB sources CONFIGURE_DEPENDS ${glob})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE tests)
    target_link_libraries(${name} PRIVATE ${top_room} manifest)
    target_link_options(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM platform_header)
endfunction()

add_tool(gallery tests/gallery/*.cpp -municode -mwindows)
target_sources(gallery PRIVATE tests/support/sample_pictures.cpp)
add_tool(bench bench/*.cpp)
target_sources(bench PRIVATE tests/support/sample_replies.cpp)
add_tool(read_message tests/e2e/read_message.cpp)
