# The sample game's pictures: SVG sources of our own in sample/picture/, rendered to PNG by rsvg-convert
# (Debian's librsvg2-bin) into the same path below the stage's Texture folder
# (sample/picture/Background/room.svg becomes Texture/Background/room.png). Japanese labels in them
# name the font family "IPAGothic", which scripts/install-deps.sh installs.
find_program(QUELMAR_RSVG_CONVERT rsvg-convert)
if(NOT QUELMAR_RSVG_CONVERT)
  message(WARNING "rsvg-convert not found: the sample game is built without its pictures")
  return()
endif()

set(QUELMAR_PICTURE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/picture)
file(GLOB_RECURSE quelmar_pictures CONFIGURE_DEPENDS RELATIVE ${QUELMAR_PICTURE_DIR} ${QUELMAR_PICTURE_DIR}/*.svg)
set(quelmar_picture_outputs "")
foreach(picture ${quelmar_pictures})
  string(REGEX REPLACE "\\.svg$" ".png" png ${picture})
  set(output ${QUELMAR_RESOURCE_STAGE}/Texture/${png})
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${QUELMAR_RSVG_CONVERT} --format=png --output=${output} ${QUELMAR_PICTURE_DIR}/${picture}
    DEPENDS ${QUELMAR_PICTURE_DIR}/${picture}
    COMMENT "Rendering Texture/${png}"
    VERBATIM)
  list(APPEND quelmar_picture_outputs ${output})
endforeach()
add_custom_target(sample_pictures DEPENDS ${quelmar_picture_outputs})
quelmar_add_sample_resources(sample_pictures)
