# The sample game's scripts: UTF-8 sources in sample/scenario/*.txt, converted to code page 932 as
# Scenario/<name>.qm in the stage. A character that code page 932 cannot hold fails the build.
find_program(QUELMAR_ICONV iconv REQUIRED)
set(QUELMAR_SCENARIO_DIR ${CMAKE_CURRENT_SOURCE_DIR}/scenario)
file(GLOB quelmar_scripts CONFIGURE_DEPENDS ${QUELMAR_SCENARIO_DIR}/*.txt)
set(quelmar_script_outputs "")
foreach(script ${quelmar_scripts})
  get_filename_component(name ${script} NAME_WE)
  set(output ${QUELMAR_RESOURCE_STAGE}/Scenario/${name}.qm)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DICONV=${QUELMAR_ICONV} -DINPUT=${script} -DOUTPUT=${output}
            -P ${CMAKE_SOURCE_DIR}/cmake/ConvertSampleScript.cmake
    DEPENDS ${script} ${CMAKE_SOURCE_DIR}/cmake/ConvertSampleScript.cmake
    COMMENT "Converting Scenario/${name}.qm"
    VERBATIM)
  list(APPEND quelmar_script_outputs ${output})
endforeach()
add_custom_target(sample_scripts DEPENDS ${quelmar_script_outputs})
quelmar_add_sample_resources(sample_scripts)
