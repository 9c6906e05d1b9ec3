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
