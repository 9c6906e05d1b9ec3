# The sample game's preference file, copied beside the executable.
add_custom_command(
  OUTPUT ${QUELMAR_MODULE_DIR}/Preference.xml
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/Preference.xml
          ${QUELMAR_MODULE_DIR}/Preference.xml
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Preference.xml
  COMMENT "Copying Preference.xml"
  VERBATIM)
add_custom_target(sample_preference DEPENDS ${QUELMAR_MODULE_DIR}/Preference.xml)
add_dependencies(sample_game sample_preference)
