# Run by the sample_resources target: static resources into the stage, the stage into the game's
# Resource folder, then one archive per top-level folder (qmpack leaves Movie loose).
#   -DSTATIC_DIR=<sample/Resource> -DSTAGE_DIR=<stage> -DOUT_DIR=<game/Resource> -DQMPACK=<qmpack>
foreach(var STATIC_DIR STAGE_DIR OUT_DIR QMPACK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackSampleResources: ${var} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY ${STAGE_DIR} ${OUT_DIR})
if(IS_DIRECTORY ${STATIC_DIR})
  file(COPY ${STATIC_DIR}/ DESTINATION ${STAGE_DIR})
endif()
file(COPY ${STAGE_DIR}/ DESTINATION ${OUT_DIR})

execute_process(COMMAND ${QMPACK} pack-all ${OUT_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qmpack pack-all ${OUT_DIR} failed (${rc})")
endif()
