# Shared by the recording and the checking of the replay corpus: the demo game
# folder both play in, and the corpus's entries.
#   -DWORK=folder  where the demo game is laid out
#   VEXPLAY, VEXDATA, DEMOGEN: the programs
set(CORPUS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(corpus_build_game)
  file(REMOVE_RECURSE ${WORK})
  set(OUT ${WORK})
  include(${CORPUS_DIR}/../../demo/build-demo.cmake)
endfunction()

# CORPUS_NAMES, and for each NAME: CORPUS_<NAME>_STAGE, _SEED, _STOP, _FRAMES.
function(corpus_read)
  file(STRINGS ${CORPUS_DIR}/corpus.txt lines)
  set(names "")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 5)
      message(FATAL_ERROR "corpus.txt: expected name, stage, seed, stop and frame limit: ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 stage)
    list(GET fields 2 seed)
    list(GET fields 3 stop)
    list(GET fields 4 frames)
    list(APPEND names ${name})
    set(CORPUS_${name}_STAGE ${stage} PARENT_SCOPE)
    set(CORPUS_${name}_SEED ${seed} PARENT_SCOPE)
    set(CORPUS_${name}_STOP ${stop} PARENT_SCOPE)
    set(CORPUS_${name}_FRAMES ${frames} PARENT_SCOPE)
  endforeach()
  set(CORPUS_NAMES ${names} PARENT_SCOPE)
endfunction()

# Plays every replay of the corpus with --verify-replay; out gets one line per
# replay, "NAME frames N hash H end HOW", without the timings.
function(corpus_verify out)
  set(files "")
  foreach(name ${CORPUS_NAMES})
    list(APPEND files ${CORPUS_DIR}/${name}.rpl4_876)
  endforeach()
  execute_process(COMMAND ${VEXPLAY} --root ${WORK} --verify-replay ${files}
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay --verify-replay exited with ${code}:\n${output}${err}")
  endif()
  string(REGEX REPLACE "[^\n]*/([^/\n]+)\\.rpl4_876 " "\\1 " output "${output}")
  string(REGEX REPLACE " speed [^\n]*" "" output "${output}")
  set(${out} "${output}" PARENT_SCOPE)
endfunction()
