# The sample game's sheet animations (sheet pictures and ".frm" frame lists), made by qmanim from
# sample/animation/animations.txt into the resource stage.
set(QUELMAR_ANIMATION_LIST ${CMAKE_CURRENT_SOURCE_DIR}/animation/animations.txt)
set(QUELMAR_ANIMATION_STAMP ${CMAKE_BINARY_DIR}/sample-stage/animations.stamp)
add_custom_command(
  OUTPUT ${QUELMAR_ANIMATION_STAMP}
  COMMAND qmanim ${QUELMAR_ANIMATION_LIST} ${QUELMAR_RESOURCE_STAGE}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUELMAR_ANIMATION_STAMP}
  DEPENDS qmanim ${QUELMAR_ANIMATION_LIST}
  COMMENT "Making the sample game's sheet animations"
  VERBATIM)
add_custom_target(sample_animations DEPENDS ${QUELMAR_ANIMATION_STAMP})
quelmar_add_sample_resources(sample_animations)
