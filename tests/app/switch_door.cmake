# The switch door: a door block stands while stage variable 1 is 0, and the
# switch's flow sets it with a program when a shot hits the switch. Walking
# on stops at the door; shooting on the way opens it and reaches the goal.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
include(${CMAKE_CURRENT_LIST_DIR}/vexplay_run.cmake)

function(play script out_summary)
  file(WRITE ${WORK}/keys.txt "${script}")
  vexplay_summary(summary c04-1 --root ${WORK} --seed 7 --input ${WORK}/keys.txt --until clear
                  --frames 900 ${WORK}/data/stg4/c04-1.stg4)
  set(${out_summary} "${summary}" PARENT_SCOPE)
endfunction()

set(shoot "")
foreach(frame RANGE 0 700 20)
  string(APPEND shoot "${frame} B2\n")
endforeach()

# The door's left edge on the map: column 16 of the stage, after the margin.
set(doorLeft 832)
play("0-700 RIGHT\n" walked)
string(JSON walkedExit GET "${walked}" exit)
string(JSON walkedRight GET "${walked}" play hero right)
string(REGEX REPLACE "\\..*" "" walkedRight "${walkedRight}")
if(walkedExit STREQUAL "clear" OR NOT walkedRight LESS doorLeft)
  message(FATAL_ERROR "the closed door did not stop the hero: ${walked}")
endif()

play("0-700 RIGHT\n${shoot}" opened)
string(JSON openedExit GET "${opened}" exit)
string(JSON subState GET "${opened}" play subState)
if(NOT openedExit STREQUAL "clear" OR NOT subState EQUAL 4)
  message(FATAL_ERROR "shooting the switch did not open the way to the goal: ${opened}")
endif()
message(STATUS "stopped at ${walkedRight} by the closed door; cleared once the switch was shot")
