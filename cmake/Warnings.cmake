# Warning flags per target: tessaline_warnings(target [CORE]); CORE adds -Wconversion.
function(tessaline_warnings target)
    cmake_parse_arguments(ARG "CORE" "" "" ${ARGN})
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(TESSALINE_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
        return()
    endif()
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
    # GCC 12 at -O3 reports overlapping copies inside std::string's operator+ that cannot
    # happen (a known false positive of that compiler's -Wrestrict).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(ARG_CORE)
        target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
    endif()
    if(TESSALINE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
