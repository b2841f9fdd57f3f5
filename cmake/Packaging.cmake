# Packaging with CPack: an installer and a ZIP of the installed program on Windows. On Linux the
# Debian source package in debian/ builds the package. Included by the top level only, so that a
# parent project keeps its own CPack configuration.
if(NOT WIN32)
    return()
endif()
set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "The Tessaline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# An installer (NSIS, which Debian's nsis package also runs on Linux) and a ZIP of the same
# files. The installer's Start menu entry points at the program, whose own icon it shows; its
# uninstaller removes every file, shortcut and registry key it made.
set(CPACK_GENERATOR NSIS ZIP)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tessaline)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tessaline)
set(CPACK_PACKAGE_EXECUTABLES tessaline Tessaline)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Tessaline)
set(CPACK_NSIS_DISPLAY_NAME Tessaline)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/tessaline.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/tessaline.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME tessaline.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit program: it installs into the 64-bit Program Files
# without redirection, and Wine without its 32-bit part can run it too.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# CPack's uninstaller removes the product's key under the vendor's but leaves the vendor's
# own key, then empty, behind. This runs after that removal.
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
set(CPACK_STRIP_FILES ON)
# The NSIS commands and paths above reach CPack as written, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
