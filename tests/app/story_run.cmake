# The story end to end on the demo: a new game walks to the first stage,
# clears it, comes back to the map with the next stage open and saves to
# slot 1 from the story menu; a second run continues from slot 1 and finds
# the walker and the cleared stage as they were. The first run's world hashes
# and its screens (the question, the map's entry info after the clear, the
# story menu, and the game-over screen of a run that loses every life) match
# their records in tests/golden; with VEX_UPDATE_GOLDEN=1
# the records are written afresh instead.
include(${CMAKE_CURRENT_LIST_DIR}/golden.cmake)
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
include(${CMAKE_CURRENT_LIST_DIR}/vexplay_run.cmake)

function(run script frames out_summary)
  vexplay_summary(summary ${script} --root ${WORK} --seed 7 --input ${script} --frames ${frames}
                  ${ARGN})
  set(${out_summary} "${summary}" PARENT_SCOPE)
endfunction()

function(expect summary path value)
  string(JSON got ERROR_VARIABLE missing GET "${summary}" ${path})
  if(missing OR NOT got STREQUAL value)
    message(FATAL_ERROR "${path} should be ${value}, got '${got}': ${summary}")
  endif()
endfunction()

set(faults "")
function(compare shot golden)
  compare_golden(${shot} ${golden} ${golden})
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The screens on the way, each from a run cut short at its frame.
set(newGame ${SCRIPTS}/story_new_game.txt)
run(${newGame} 145 asked --screenshot ${WORK}/question.png)
expect("${asked}" "map;subState" 2)
expect("${asked}" "map;x" 4)
compare(${WORK}/question.png ${GOLDEN_DIR}/story_question.png)
run(${newGame} 990 back --screenshot ${WORK}/map_info.png)
expect("${back}" "scene" 1)
expect("${back}" "map;cleared;0" 1)
expect("${back}" "map;bestTotal" 60)
compare(${WORK}/map_info.png ${GOLDEN_DIR}/story_map_info.png)
run(${newGame} 1050 menu --screenshot ${WORK}/menu.png)
expect("${menu}" "scene" 2)
compare(${WORK}/menu.png ${GOLDEN_DIR}/story_menu.png)
if(EXISTS ${WORK}/user_data/story/Story01.dat)
  message(FATAL_ERROR "slot 1 was written before the save")
endif()

# The whole first run: its world hashes are the record's.
run(${newGame} 1120 saved --state-hash ${WORK}/hashes.txt)
expect("${saved}" "scene" 2)
if(NOT EXISTS ${WORK}/user_data/story/Story01.dat)
  message(FATAL_ERROR "the story menu did not save to slot 1: ${saved}")
endif()
set(record ${GOLDEN_DIR}/story_run_hashes.txt)
if("$ENV{VEX_UPDATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE ${WORK}/hashes.txt ${record})
else()
  file(READ ${WORK}/hashes.txt hashes)
  file(READ ${record} expected)
  if(NOT hashes STREQUAL expected)
    message(FATAL_ERROR "the story run's world hashes differ from ${record} (see ${WORK}/hashes.txt)")
  endif()
endif()

# The second run continues from slot 1.
run(${SCRIPTS}/story_continue.txt 160 continued)
expect("${continued}" "scene" 1)
expect("${continued}" "map;x" 4)
expect("${continued}" "map;y" 1)
expect("${continued}" "map;cleared" "[ 1 ]")
expect("${continued}" "map;slot" 0)
expect("${continued}" "map;bestTotal" 60)

# Lives run out in the story: the game-over screen, then the title.
set(gameOver ${SCRIPTS}/story_game_over.txt)
run(${gameOver} 1320 over --screenshot ${WORK}/game_over.png)
expect("${over}" "play;subState" 6)
expect("${over}" "play;lives" 0)
compare(${WORK}/game_over.png ${GOLDEN_DIR}/stage_game_over.png)
run(${gameOver} 1420 title)
expect("${title}" "scene" 0)

if(faults)
  message(FATAL_ERROR "pictures differ from tests/golden (the runs are in ${WORK}):\n${faults}")
endif()
