# The game's installer package: a Debian package made by CPack (the `package` target) and put into the
# runnable tree beside Setup, which opens it. It installs the game's tree (Module/ and Resource/) and
# Setup under QUELMAR_PACKAGE_PREFIX, a start script on the PATH, a desktop entry naming the game's
# window class, and the game's icon.
include(${CMAKE_SOURCE_DIR}/cmake/PackageName.cmake)

set(QUELMAR_PACKAGE_PREFIX "/opt/fennafenna" CACHE STRING "Folder the game's package installs the game into")
set(QUELMAR_PACKAGE_START "/usr/games/fennafenna")
# The class the game gives its window (its application id), so that desktops match window and entry.
set(QUELMAR_GAME_WINDOW_CLASS "FennaFenna")

set(quelmar_game_tree ${CMAKE_BINARY_DIR}/game)
# The tree as the build makes it, but the screenshots a debug run may have left in Module/Capture.
# Every player reads it: the build's own permissions are not kept (its scrambled copies are owner-only).
install(DIRECTORY ${quelmar_game_tree}/Module ${quelmar_game_tree}/Resource DESTINATION .
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN "Capture" EXCLUDE
        REGEX "/Module/FennaFenna$"
        PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(TARGET Setup)
  install(TARGETS Setup DESTINATION .)
endif()

set(quelmar_package_files ${CMAKE_BINARY_DIR}/package-files)
configure_file(${CMAKE_SOURCE_DIR}/resources/fennafenna.sh.in ${quelmar_package_files}/fennafenna @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/fennafenna.desktop.in ${quelmar_package_files}/fennafenna.desktop
               @ONLY)
get_filename_component(quelmar_start_folder ${QUELMAR_PACKAGE_START} DIRECTORY)
install(PROGRAMS ${quelmar_package_files}/fennafenna DESTINATION ${quelmar_start_folder})
install(FILES ${quelmar_package_files}/fennafenna.desktop DESTINATION /usr/share/applications)
install(FILES ${quelmar_game_tree}/Module/FennaFenna.png DESTINATION /usr/share/icons/hicolor/32x32/apps
        RENAME fennafenna.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fennafenna)
set(CPACK_PACKAGE_VERSION ${QUELMAR_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR Torvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "FennaFenna, a visual novel: Fenna of the hill of falling stars")
set(CPACK_PACKAGE_DESCRIPTION "A short visual novel on the Quelmar engine: the heroine arrives at a school on a
hill, meets Fenna and Mira, and chooses whom to spend the evening with.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUELMAR_PACKAGE_PREFIX})
set(CPACK_OUTPUT_FILE_PREFIX ${quelmar_game_tree})
set(CPACK_DEBIAN_FILE_NAME ${QUELMAR_PACKAGE_FILE})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUELMAR_PACKAGE_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Torvane <support@torvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link, found by dpkg-shlibdeps, and the Japanese font the game falls back on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
