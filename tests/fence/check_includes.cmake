# Fails when a source file of a layer includes a header of a layer above it, or the core
# (data, lookup) includes Qt. Run as: cmake -DSOURCE_DIR=<src> -P check_includes.cmake
#
# All layers share one include root, so the compiler alone would let such an include build.

# layer | what its files may not include (regular expression on the included name)
set(rules
    "data|^(lookup|ui|app)/|^<[Qq]"
    "lookup|^(ui|app)/|^<[Qq]"
    "ui|^app/")

set(breaches "")
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts layer)
    list(JOIN parts "|" forbidden)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" included "${line}")
            string(REGEX REPLACE "^\"([^\"]*)\".*" "\\1" included "${included}")
            string(REGEX REPLACE "^(<[^>]*>).*" "\\1" included "${included}")
            if(included MATCHES "${forbidden}")
                file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
                string(APPEND breaches "  ${where}: ${included}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(breaches)
    message(FATAL_ERROR "Includes across the layer fence:\n${breaches}")
endif()
