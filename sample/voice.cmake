# The sample game's voices, spoken at build time: every line of sample/voice/voices.txt is read by
# espeak-ng (Debian) with its voice, converted to raw samples by ffmpeg and encoded to Ogg Vorbis by
# qmtone, into the stage (cmake/SpeakSampleVoices.cmake does the work).
find_program(QUELMAR_ESPEAK espeak-ng)
find_program(QUELMAR_VOICE_FFMPEG ffmpeg)
if(NOT QUELMAR_ESPEAK OR NOT QUELMAR_VOICE_FFMPEG)
  message(WARNING "espeak-ng or ffmpeg not found: the sample game is built without its voices")
  return()
endif()
set(QUELMAR_VOICE_LIST ${CMAKE_CURRENT_SOURCE_DIR}/voice/voices.txt)
set(QUELMAR_VOICE_STAMP ${CMAKE_BINARY_DIR}/sample-stage/voices.stamp)
add_custom_command(
  OUTPUT ${QUELMAR_VOICE_STAMP}
  COMMAND ${CMAKE_COMMAND} -DLIST=${QUELMAR_VOICE_LIST} -DSTAGE_DIR=${QUELMAR_RESOURCE_STAGE}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/sample-stage/voice-work -DESPEAK=${QUELMAR_ESPEAK}
          -DFFMPEG=${QUELMAR_VOICE_FFMPEG} -DQMTONE=$<TARGET_FILE:qmtone>
          -P ${CMAKE_SOURCE_DIR}/cmake/SpeakSampleVoices.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${QUELMAR_VOICE_STAMP}
  DEPENDS qmtone ${QUELMAR_VOICE_LIST} ${CMAKE_SOURCE_DIR}/cmake/SpeakSampleVoices.cmake
  COMMENT "Speaking the sample game's voices"
  VERBATIM)
add_custom_target(sample_voices DEPENDS ${QUELMAR_VOICE_STAMP})
quelmar_add_sample_resources(sample_voices)
