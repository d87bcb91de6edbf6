# The libraries form one chain, whose end is `top_room`: each sees only those added before it.

# add_room(NAME GLOB...)
function(add_room name)
    file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${top_room})
    target_precompile_headers(${name} REUSE_FROM platform_header)
    set(top_room ${name} PARENT_SCOPE)
endfunction()

# add_pictures(FOLDER WITHOUT_SIGNATURE NAME...) embeds the folder's PNG files, and declares them in
# "resources/pictures.h".
function(add_pictures folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" WITHOUT_SIGNATURE)
    file(GLOB files CONFIGURE_DEPENDS ${folder}/*.png)
    set(generated ${PROJECT_BINARY_DIR}/generated)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed_pictures.cmake)
    add_custom_command(
        OUTPUT ${generated}/resources/pictures.cpp ${generated}/resources/pictures.h
        COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DWITHOUT_SIGNATURE=${arg_WITHOUT_SIGNATURE}"
                -DOUTPUT=${generated}/resources/pictures -P ${script}
        DEPENDS ${files} ${script}
        COMMENT "Embedding pictures"
        VERBATIM)
    add_library(pictures STATIC ${generated}/resources/pictures.cpp)
    target_include_directories(pictures PUBLIC ${generated})
    target_link_libraries(pictures PUBLIC ${top_room})
    set(top_room pictures PARENT_SCOPE)
endfunction()
