# Fails when a source file of a layer includes a header of a layer above it, the core (data,
# lookup) includes Qt, or a folder of ui includes what it must not. Run as: cmake -DSOURCE_DIR=<src> -P check_includes.cmake
#
# All layers share one include root, so the compiler alone would let such an include build.

# layer | what its files may not include (regular expression on the included name). Inside ui
# the converters between Qt and the core stand alone, and the lists and the look serve the
# windows without knowing them.
set(rules
    "data|^(lookup|ui|app)/|^<[Qq]"
    "lookup|^(ui|app)/|^<[Qq]"
    "ui|^app/"
    "ui/bridge|^ui/(lists|look|startup)/|^ui/[^/]*$"
    "ui/lists|^ui/(frm[A-Za-z]*|window_set)\\.h$"
    "ui/look|^ui/(frm[A-Za-z]*|window_set)\\.h$")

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
