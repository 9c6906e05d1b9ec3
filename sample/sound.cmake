# The sample game's BGM, sound effects and voices, made by qmtone from sample/sound/sounds.txt into
# the resource stage.
set(QUELMAR_SOUND_LIST ${CMAKE_CURRENT_SOURCE_DIR}/sound/sounds.txt)
set(QUELMAR_SOUND_STAMP ${CMAKE_BINARY_DIR}/sample-stage/sounds.stamp)
add_custom_command(
  OUTPUT ${QUELMAR_SOUND_STAMP}
  COMMAND qmtone ${QUELMAR_SOUND_LIST} ${QUELMAR_RESOURCE_STAGE}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUELMAR_SOUND_STAMP}
  DEPENDS qmtone ${QUELMAR_SOUND_LIST}
  COMMENT "Making the sample game's sounds"
  VERBATIM)
add_custom_target(sample_sounds DEPENDS ${QUELMAR_SOUND_STAMP})
quelmar_add_sample_resources(sample_sounds)
