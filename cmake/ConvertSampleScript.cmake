# Run by the sample_scripts target: one UTF-8 script source to a code page 932 ".qm" file. iconv stops
# at a character that the code page cannot hold, and then the build stops with its message.
#   -DICONV=<iconv> -DINPUT=<source.txt> -DOUTPUT=<Scenario/name.qm>
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(
  COMMAND ${ICONV} -f UTF-8 -t CP932 ${INPUT}
  OUTPUT_FILE ${OUTPUT}.part
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${INPUT}: cannot be converted to code page 932: ${errors}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
