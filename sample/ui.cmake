# The sample game's user interface: flat pictures made by qmpict from sample/ui/pictures.txt, object
# files by qmobj and layouts by qmlay from the JSON descriptions in sample/ui/, into the resource stage:
# the confirmation dialog's files named below, and every description in sample/ui/objects/ (user-interface
# objects, into Object/UI/), sample/ui/characters/ (into Object/Character/), sample/ui/accessories/ (into
# Object/Accessory/) and sample/ui/layouts/.
set(QUELMAR_UI_DIR ${CMAKE_CURRENT_SOURCE_DIR}/ui)
set(QUELMAR_UI_STAMP ${CMAKE_BINARY_DIR}/sample-stage/ui.stamp)
set(QUELMAR_UI_OBJECTS dialog_yes dialog_no)
set(QUELMAR_UI_LAYOUTS dialog)
set(quelmar_ui_commands
  COMMAND qmpict ${QUELMAR_UI_DIR}/pictures.txt ${QUELMAR_RESOURCE_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMAR_RESOURCE_STAGE}/Object/UI ${QUELMAR_RESOURCE_STAGE}/Layout
          ${QUELMAR_RESOURCE_STAGE}/Object/Character ${QUELMAR_RESOURCE_STAGE}/Object/Accessory)
set(quelmar_ui_sources ${QUELMAR_UI_DIR}/pictures.txt)
foreach(kind objects:Object/UI:qmobj characters:Object/Character:qmobj accessories:Object/Accessory:qmobj
             layouts:Layout:qmlay)
  string(REPLACE ":" ";" kind ${kind})
  list(GET kind 0 folder)
  list(GET kind 1 target)
  list(GET kind 2 tool)
  file(GLOB descriptions CONFIGURE_DEPENDS ${QUELMAR_UI_DIR}/${folder}/*.json)
  foreach(description ${descriptions})
    get_filename_component(name ${description} NAME_WE)
    list(APPEND quelmar_ui_commands
      COMMAND ${tool} ${description} ${QUELMAR_RESOURCE_STAGE}/${target}/${name}.${tool})
    list(APPEND quelmar_ui_sources ${description})
  endforeach()
endforeach()
foreach(object ${QUELMAR_UI_OBJECTS})
  list(APPEND quelmar_ui_commands
    COMMAND qmobj ${QUELMAR_UI_DIR}/${object}.json ${QUELMAR_RESOURCE_STAGE}/Object/UI/${object}.qmobj)
  list(APPEND quelmar_ui_sources ${QUELMAR_UI_DIR}/${object}.json)
endforeach()
foreach(layout ${QUELMAR_UI_LAYOUTS})
  list(APPEND quelmar_ui_commands
    COMMAND qmlay ${QUELMAR_UI_DIR}/${layout}.json ${QUELMAR_RESOURCE_STAGE}/Layout/${layout}.qmlay)
  list(APPEND quelmar_ui_sources ${QUELMAR_UI_DIR}/${layout}.json)
endforeach()
add_custom_command(
  OUTPUT ${QUELMAR_UI_STAMP}
  ${quelmar_ui_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUELMAR_UI_STAMP}
  DEPENDS qmpict qmobj qmlay ${quelmar_ui_sources}
  COMMENT "Making the sample game's user-interface pictures, objects and layouts"
  VERBATIM)
add_custom_target(sample_ui DEPENDS ${QUELMAR_UI_STAMP})
quelmar_add_sample_resources(sample_ui)
