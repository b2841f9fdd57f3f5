# Packaging with CPack: an installer and a ZIP on Windows, elsewhere a Debian package that follows
# Debian's policy (copyright file, changelog, man page, conffile, hardened and stripped program).
# Included by the top level only, so that a parent project keeps its own CPack configuration.
set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "The Tessaline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

if(WIN32)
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
    set(CPACK_NSIS_URL_INFO_ABOUT "${PROJECT_HOMEPAGE_URL}")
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
    return()
endif()

set(CPACK_GENERATOR DEB)
# Installed with DESTDIR at the package's own prefix, so that the data file's install step sees
# the prefix the package has (and puts the configuration directory in /etc).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessaline maintainers <maintainers@tessaline.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description; CPack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description)
find_program(TESSALINE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TESSALINE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4)")
endif()
# Debian's Tahoma-compatible face; without it the windows fall back to a wider one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
# The package's program is stripped; its symbols stay in the build tree's program. (CMake 3.25's
# -dbgsym package lists its file under the staging path in its md5sums, so it is not made.)
set(CPACK_STRIP_FILES ON)

# The sample database is a conffile: dpkg keeps an administrator's replacement across upgrades
# and asks before it replaces a changed one.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/conffiles "/etc/tessaline/jorvdb_E.dat\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/conffiles)

# The copyright file in Debian's machine-readable form, its notice and licence text taken from
# LICENSE (the text after the notice, each line indented, an empty line written as " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _license)
if(NOT _license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: no copyright notice followed by the licence text")
endif()
set(_copyright "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" _license_text "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " _license_text "\n${_license_text}")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tessaline
Upstream-Contact: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${_copyright}
License: Expat${_license_text}
")
set(_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessaline)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${_docdir})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/changelog DESTINATION ${_docdir})

# Debian's finishing touches on the staged files: the changelog and the man page compressed
# (gzip -9n, no name or time stamp), and the sections a stripped program does not need removed.
find_program(TESSALINE_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/cmake/DebianFinish.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/DebianFinish.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/DebianFinish.cmake)

include(CPack)
