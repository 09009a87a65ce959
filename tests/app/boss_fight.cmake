# The demo's boss is fought and won with a key script: the hero walks up
# shooting, takes an aimed shot, jumps the boss's charge, turns and shoots it
# down. Its death flow clears the stage with the boss's score. The recorded
# attempt plays back to the same world on every frame.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
include(${CMAKE_CURRENT_LIST_DIR}/vexplay_run.cmake)

set(keys ${WORK}/boss.txt)
file(WRITE ${keys} "0-322 RIGHT\n560-600 B1\n612 LEFT\n")
foreach(frame RANGE 100 1200 20)
  file(APPEND ${keys} "${frame} B2\n")
endforeach()

function(run_vexplay out_summary)
  vexplay_summary(summary "vexplay ${ARGN}" --root ${WORK} ${ARGN})
  set(${out_summary} "${summary}" PARENT_SCOPE)
endfunction()

set(replay ${WORK}/boss.rpl4_876)
run_vexplay(won --seed 7 --input ${keys} --until clear --frames 3000 --record ${replay}
            --state-hash ${WORK}/won.txt ${WORK}/data/stg4/stage04.stg4)
string(JSON exit GET "${won}" exit)
string(JSON subState GET "${won}" play subState)
string(JSON score GET "${won}" play stageScore)
string(JSON dead GET "${won}" play hero dead)
if(NOT exit STREQUAL "clear" OR NOT subState EQUAL 4 OR NOT score EQUAL 5000 OR dead)
  message(FATAL_ERROR "the boss was not shot down: ${won}")
endif()

run_vexplay(played --replay ${replay} --until clear --frames 3000 --state-hash ${WORK}/played.txt)
string(JSON playedExit GET "${played}" exit)
file(READ ${WORK}/won.txt a)
file(READ ${WORK}/played.txt b)
if(NOT playedExit STREQUAL "clear" OR NOT a STREQUAL b)
  message(FATAL_ERROR "the boss fight's replay differs from its recording: ${played}")
endif()
string(REGEX MATCHALL "\n" lines "${a}")
list(LENGTH lines frames)
message(STATUS "boss shot down in ${frames} play frames, score ${score}; the replay matches")
