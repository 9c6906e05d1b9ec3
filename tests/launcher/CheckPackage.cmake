# Makes the game's installer package with CPack into WORK_DIR and checks what it holds: the game's
# program, settings, databases and resources, the launcher, the start script, the desktop entry (with
# the game's window class) and the icon, and that the start script starts the installed game.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CPACK_COMMAND} --config ${CPACK_CONFIG} -B ${WORK_DIR} -D CPACK_OUTPUT_FILE_PREFIX=${WORK_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(package ${WORK_DIR}/${PACKAGE_FILE})
if(NOT result EQUAL 0 OR NOT EXISTS ${package})
  message(FATAL_ERROR "cpack did not make ${package} (status ${result}):\n${output}")
endif()

function(run_dpkg_deb out)
  execute_process(COMMAND dpkg-deb ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb ${ARGN} failed: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(failures "")
macro(fail message)
  string(APPEND failures "\n  ${message}")
endmacro()

# Listing lines: "<mode> <owner>/<group> <size> <date> <time> ./<path>".
run_dpkg_deb(listing -c ${package})
foreach(entry
    "-rwxr-xr-x [^\n]* \\.${PREFIX}/Module/FennaFenna\n"
    "-rw-r--r-- [^\n]* \\.${PREFIX}/Module/Preference\\.xml\n"
    "-rw-r--r-- [^\n]* \\.${PREFIX}/Module/gamedata\\.qmed\n"
    "-rw-r--r-- [^\n]* \\.${PREFIX}/Module/savedata\\.qmed\n"
    "-rw-r--r-- [^\n]* \\.${PREFIX}/Resource/texture\\.zfa\n"
    "-rw-r--r-- [^\n]* \\.${PREFIX}/Resource/Scenario/[^\n]*\\.qm\n"
    "-rwxr-xr-x [^\n]* \\.${PREFIX}/Setup\n"
    "-rwxr-xr-x [^\n]* \\./usr/games/fennafenna\n"
    "-rw-r--r-- [^\n]* \\./usr/share/applications/fennafenna\\.desktop\n"
    "-rw-r--r-- [^\n]* \\./usr/share/icons/hicolor/32x32/apps/fennafenna\\.png\n")
  if(NOT listing MATCHES "${entry}")
    fail("the listing has no line matching ${entry}")
  endif()
endforeach()
if(listing MATCHES "/Capture")
  fail("the package holds screenshots")
endif()
if(listing MATCHES "\\.deb\n")
  fail("the package holds a package")
endif()

run_dpkg_deb(fields -f ${package} Package Depends Section)
if(NOT fields MATCHES "Package: fennafenna\n")
  fail("the package is not named fennafenna: ${fields}")
endif()
if(NOT fields MATCHES "Depends: [^\n]*libsdl2")
  fail("the package does not depend on SDL2: ${fields}")
endif()
if(NOT fields MATCHES "Depends: [^\n]*fonts-ipafont-gothic")
  fail("the package does not depend on the game's fall-back font: ${fields}")
endif()

# The files themselves, taken out of the package; their places are relative to the package's root.
set(root ${WORK_DIR}/root)
set(desktop_entry usr/share/applications/fennafenna.desktop)
set(start_script usr/games/fennafenna)
file(MAKE_DIRECTORY ${root})
run_dpkg_deb(ignored -x ${package} ${root})
file(READ ${root}/${desktop_entry} desktop)
foreach(line "Type=Application" "Exec=/usr/games/fennafenna" "Icon=fennafenna" "StartupWMClass=${WINDOW_CLASS}")
  string(FIND "${desktop}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(READ ${root}/${start_script} script)
string(FIND "${script}" "exec \"${PREFIX}/Module/FennaFenna\" \"$@\"" at)
if(at EQUAL -1)
  fail("the start script does not start ${PREFIX}/Module/FennaFenna:\n${script}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  message(FATAL_ERROR "The installer package ${PACKAGE_FILE} is not as it should be:${failures}")
endif()
message(STATUS "${PACKAGE_FILE}: the game, the launcher, the start script, the desktop entry and the icon")
