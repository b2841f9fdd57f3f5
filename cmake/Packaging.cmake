# Packaging with CPack: a ZIP of the installed program on Windows. On Linux the Debian source
# package in debian/ builds the package. Included by the top level only, so that a parent project
# keeps its own CPack configuration.
if(NOT WIN32)
    return()
endif()
set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "The Tessaline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
include(CPack)
