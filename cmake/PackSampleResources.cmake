# Run by the sample_resources target: static resources into the stage, the stage into the game's
# Resource folder, then one archive per top-level folder (qmpack leaves Movie loose). A run whose
# inputs did not change writes nothing: file(COPY) skips files whose time matches, and qmpack leaves an
# archive that already holds its bytes alone and replaces any other through a temporary file and a
# rename, so a game running from the tree meanwhile never reads a half-written archive.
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
