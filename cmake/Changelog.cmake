# Reads the newest entry of debian/changelog (Debian's changelog format), which the package
# and the AppStream release list share, and holds the project version to it.
#   TESSALINE_RELEASE_DATE   the entry's date as yyyy-mm-dd
set(_tessaline_changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${_tessaline_changelog})
file(STRINGS ${_tessaline_changelog} _tessaline_heading LIMIT_COUNT 1 REGEX "^[a-z]")
file(STRINGS ${_tessaline_changelog} _tessaline_trailer LIMIT_COUNT 1 REGEX "^ -- ")
if(NOT _tessaline_heading MATCHES "^tessaline \\(([^)]+)\\)")
    message(FATAL_ERROR "debian/changelog: no entry heading at its top")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog's newest entry is ${CMAKE_MATCH_1}, the project "
                        "is ${PROJECT_VERSION}: add an entry for this version")
endif()
if(NOT _tessaline_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: the newest entry has no date")
endif()
set(_tessaline_day ${CMAKE_MATCH_1})
set(_tessaline_year ${CMAKE_MATCH_3})
set(_tessaline_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _tessaline_months ${CMAKE_MATCH_2} _tessaline_month)
math(EXPR _tessaline_month "${_tessaline_month} + 1" OUTPUT_FORMAT DECIMAL)
if(_tessaline_month LESS 10)
    set(_tessaline_month 0${_tessaline_month})
endif()
if(_tessaline_day LESS 10)
    set(_tessaline_day 0${_tessaline_day})
endif()
set(TESSALINE_RELEASE_DATE ${_tessaline_year}-${_tessaline_month}-${_tessaline_day})

# The man page names the version it describes.
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/tessaline.1 _tessaline_th LIMIT_COUNT 1 REGEX "^\\.TH ")
if(NOT _tessaline_th MATCHES "\"Tessaline ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "docs/tessaline.1 does not describe Tessaline ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/docs/tessaline.1)
