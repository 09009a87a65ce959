# Every replay of the corpus plays back to the frame count, final world hash
# and end recorded in expected.txt. A difference means play has changed: find
# why, and re-record only when the change is meant (see record.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/corpus.cmake)
corpus_build_game()
corpus_read()
corpus_verify(actual)
file(READ ${CORPUS_DIR}/expected.txt expected)
if(NOT actual STREQUAL expected)
  string(REPLACE "\n" ";" actualLines "${actual}")
  string(REPLACE "\n" ";" expectedLines "${expected}")
  set(report "")
  foreach(line ${actualLines})
    list(FIND expectedLines "${line}" at)
    if(at LESS 0)
      string(APPEND report "  played:   ${line}\n")
    endif()
  endforeach()
  foreach(line ${expectedLines})
    list(FIND actualLines "${line}" at)
    if(at LESS 0)
      string(APPEND report "  expected: ${line}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "the replay corpus plays differently:\n${report}")
endif()

# A file that is no replay is reported on its own line, the others still
# play, and the exit code says that one could not be played.
file(WRITE ${WORK}/broken.rpl4_876 "not a replay")
list(GET CORPUS_NAMES 0 first)
execute_process(COMMAND ${VEXPLAY} --root ${WORK} --verify-replay ${WORK}/broken.rpl4_876
                        ${CORPUS_DIR}/${first}.rpl4_876
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT output MATCHES "broken\\.rpl4_876 failed unplayable ms [0-9]+\n"
   OR NOT output MATCHES "${first}\\.rpl4_876 frames [0-9]+ hash [0-9a-f]+ end [a-z]+ speed")
  message(FATAL_ERROR "a broken replay among good ones: exit ${code}:\n${output}${err}")
endif()
list(LENGTH CORPUS_NAMES count)
message(STATUS "${count} replays played as recorded")
