# Records every replay of the corpus again from its key script and writes
# expected.txt from their playback. Run it when a change alters play on
# purpose (`make replays`), and say why in the commit message.
#   cmake [-DBUILD=build] -P tests/replays/record.cmake
if(NOT BUILD)
  set(BUILD ${CMAKE_CURRENT_LIST_DIR}/../../build)
endif()
get_filename_component(BUILD ${BUILD} ABSOLUTE)
set(VEXPLAY ${BUILD}/vexplay)
set(VEXDATA ${BUILD}/vexdata)
set(DEMOGEN ${BUILD}/vexdemogen)
set(WORK ${BUILD}/replay-record)
include(${CMAKE_CURRENT_LIST_DIR}/corpus.cmake)
foreach(program ${VEXPLAY} ${VEXDATA} ${DEMOGEN})
  if(NOT EXISTS ${program})
    message(FATAL_ERROR "${program} is missing: build the release first (make all)")
  endif()
endforeach()

corpus_build_game()
corpus_read()
foreach(name ${CORPUS_NAMES})
  set(replay ${CORPUS_DIR}/${name}.rpl4_876)
  file(REMOVE ${replay})
  set(stop "")
  if(NOT CORPUS_${name}_STOP STREQUAL "keys")
    set(stop --until ${CORPUS_${name}_STOP})
  endif()
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --seed ${CORPUS_${name}_SEED}
                          --input ${CORPUS_DIR}/${name}.keys --record ${replay} ${stop}
                          --frames ${CORPUS_${name}_FRAMES} --summary
                          ${WORK}/data/stg4/${CORPUS_${name}_STAGE}.stg4
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT EXISTS ${replay})
    message(FATAL_ERROR "${name}: recording failed (${code}): ${out} ${err}")
  endif()
  string(JSON exit GET "${out}" exit)
  if(NOT CORPUS_${name}_STOP STREQUAL "keys" AND NOT exit STREQUAL CORPUS_${name}_STOP)
    message(FATAL_ERROR "${name}: the key script did not reach its ${CORPUS_${name}_STOP} "
                        "within ${CORPUS_${name}_FRAMES} frames: ${out}")
  endif()
endforeach()
corpus_verify(lines)
file(WRITE ${CORPUS_DIR}/expected.txt "${lines}")
message(STATUS "recorded ${CORPUS_DIR}/expected.txt:\n${lines}")
