# The game's window icon, made by qmicon from resources/FennaFenna.icon.txt beside the program.
set(QUELMAR_ICON_SOURCE ${CMAKE_SOURCE_DIR}/resources/FennaFenna.icon.txt)
add_custom_command(
  OUTPUT ${QUELMAR_MODULE_DIR}/FennaFenna.png
  COMMAND qmicon ${QUELMAR_ICON_SOURCE} ${QUELMAR_MODULE_DIR}/FennaFenna.png
  DEPENDS qmicon ${QUELMAR_ICON_SOURCE}
  COMMENT "Making the game's icon"
  VERBATIM)
add_custom_target(sample_icon DEPENDS ${QUELMAR_MODULE_DIR}/FennaFenna.png)
add_dependencies(sample_game sample_icon)

# The same icon at the sizes desktops show (caption, task bar, switcher, launcher), rendered from its
# SVG source into <program folder>/icons/; the game hands them all to the window system.
find_program(QUELMAR_ICON_RSVG_CONVERT rsvg-convert)
if(QUELMAR_ICON_RSVG_CONVERT)
  set(QUELMAR_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/FennaFenna.svg)
  set(quelmar_icon_outputs "")
  foreach(size 16 24 32 48 64 128 256)
    set(output ${QUELMAR_MODULE_DIR}/icons/FennaFenna-${size}.png)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_MODULE_DIR}/icons
      COMMAND ${QUELMAR_ICON_RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${output}
              ${QUELMAR_ICON_SVG}
      DEPENDS ${QUELMAR_ICON_SVG}
      COMMENT "Rendering the game's icon at ${size} pixels"
      VERBATIM)
    list(APPEND quelmar_icon_outputs ${output})
  endforeach()
  add_custom_target(sample_icon_sizes DEPENDS ${quelmar_icon_outputs})
  add_dependencies(sample_game sample_icon_sizes)
endif()
