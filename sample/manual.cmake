# The game's manual, a document beside the program that the bonus menu's information page opens:
# sample/manual/ is copied into <game>/Manual/.
set(QUELMAR_MANUAL_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/manual/manual.html)
add_custom_command(
  OUTPUT ${QUELMAR_GAME_DIR}/Manual/manual.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_GAME_DIR}/Manual
  COMMAND ${CMAKE_COMMAND} -E copy ${QUELMAR_MANUAL_SOURCE} ${QUELMAR_GAME_DIR}/Manual/manual.html
  DEPENDS ${QUELMAR_MANUAL_SOURCE}
  COMMENT "Copying the game's manual"
  VERBATIM)
add_custom_target(sample_manual DEPENDS ${QUELMAR_GAME_DIR}/Manual/manual.html)
add_dependencies(sample_game sample_manual)
