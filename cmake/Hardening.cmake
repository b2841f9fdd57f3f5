# The hardening a distribution expects of a program it ships: stack protector, fortified
# library calls, a position-independent executable, and relocations resolved at start and then
# made read-only (bindnow, relro). ELF platforms with GCC or Clang only; the sanitizer and fuzz
# builds leave it out, as the sanitizers replace the checked library calls themselves.
set(_tessaline_harden_default OFF)
if(UNIX AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT TESSALINE_SANITIZE AND NOT TESSALINE_FUZZ)
    set(_tessaline_harden_default ON)
endif()
option(TESSALINE_HARDEN "Build with the distribution's hardening flags" ${_tessaline_harden_default})

if(TESSALINE_HARDEN)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection)
    # Fortification needs the optimiser; without it glibc only warns that it cannot fortify.
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
