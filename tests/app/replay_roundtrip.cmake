# Every demo stage, played with a key script and recorded, then played back
# from the replay file alone: both runs write the same world hash on every
# play frame. A run that reaches a miss stops there; one that does not stops
# after a frame count, and its playback must begin with the same lines.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
# Besides the demo's stages: platforms that carry the hero with the auto-scroll.
get_filename_component(APP_DIR ${SCRIPT} DIRECTORY)
execute_process(COMMAND ${VEXDATA} build --lenient ${APP_DIR}/platforms.stg4_000.json
                        ${WORK}/data/stg4/platforms.stg4_000 RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the platforms stage did not build")
endif()

set(FRAMES 900)
math(EXPR REPLAY_FRAMES "${FRAMES} + 400")

function(run_vexplay out_summary)
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --summary ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay ${ARGN} exited with ${code}: ${out} ${err}")
  endif()
  set(${out_summary} "${out}" PARENT_SCOPE)
endfunction()

file(GLOB stages RELATIVE ${WORK}/data/stg4 ${WORK}/data/stg4/*.stg4_*)
list(LENGTH stages count)
if(count LESS 3)
  message(FATAL_ERROR "expected the demo stages in ${WORK}/data/stg4, found: ${stages}")
endif()
foreach(stage ${stages})
  string(REGEX REPLACE "\\.stg4_[0-9]+$" "" name ${stage})
  set(replay ${WORK}/${name}.rpl4_876)
  run_vexplay(recorded --seed 7 --input ${SCRIPT} --record ${replay} --until miss
              --frames ${FRAMES} --state-hash ${WORK}/${name}-a.txt ${WORK}/data/stg4/${stage})
  if(NOT EXISTS ${replay})
    message(FATAL_ERROR "${name}: no replay written: ${recorded}")
  endif()
  run_vexplay(played --replay ${replay} --until miss --frames ${REPLAY_FRAMES}
              --state-hash ${WORK}/${name}-b.txt)
  file(READ ${WORK}/${name}-a.txt a)
  file(READ ${WORK}/${name}-b.txt b)
  # The script changes the play: standing still plays another world.
  run_vexplay(idle --seed 7 --until miss --frames ${FRAMES} --state-hash ${WORK}/${name}-idle.txt
              ${WORK}/data/stg4/${stage})
  file(READ ${WORK}/${name}-idle.txt idle)
  if(idle STREQUAL a)
    message(FATAL_ERROR "${name}: the key script changed nothing: ${recorded}")
  endif()
  string(REGEX MATCHALL "\n" lines "${a}")
  list(LENGTH lines lineCount)
  if(lineCount LESS 30)
    message(FATAL_ERROR "${name}: the recorded run played only ${lineCount} frames: ${recorded}")
  endif()
  if(recorded MATCHES "\"exit\":\"miss\"")
    if(NOT played MATCHES "\"exit\":\"miss\"")
      message(FATAL_ERROR "${name}: the recording ended in a miss, its playback did not: ${played}")
    endif()
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "${name}: the playback's world differs from the recording's")
    endif()
  else()
    string(LENGTH "${a}" length)
    string(SUBSTRING "${b}" 0 ${length} start)
    if(NOT start STREQUAL a)
      message(FATAL_ERROR "${name}: the playback's world differs from the recording's")
    endif()
  endif()
  message(STATUS "${name}: ${lineCount} play frames replayed alike")
endforeach()
