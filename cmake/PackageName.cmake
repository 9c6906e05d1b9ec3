# The name of the game's installer package, shared by the package rules (cmake/Package.cmake) and the
# launcher, which opens the file of that name beside itself.
include_guard(GLOBAL)

set(QUELMAR_PACKAGE_VERSION "1.0" CACHE STRING "Version of the game's installer package")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE quelmar_deb_architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT quelmar_deb_architecture)
  set(quelmar_deb_architecture amd64)
endif()
set(QUELMAR_PACKAGE_ARCHITECTURE ${quelmar_deb_architecture} CACHE STRING
    "Debian architecture of the game's installer package")
set(QUELMAR_PACKAGE_FILE "fennafenna_${QUELMAR_PACKAGE_VERSION}_${QUELMAR_PACKAGE_ARCHITECTURE}.deb" CACHE STRING
    "File name of the game's installer package, made by the package target and opened by Setup beside itself")
if(NOT QUELMAR_PACKAGE_FILE MATCHES "^[A-Za-z0-9._+~-]+\\.deb$")
  message(FATAL_ERROR "QUELMAR_PACKAGE_FILE must be a plain file name ending in .deb: ${QUELMAR_PACKAGE_FILE}")
endif()
