# A demo stage is cleared by a flow: the gauntlet's bell rings after 45
# seconds of play survived with a key script, and the stage-end screen follows.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
include(${CMAKE_CURRENT_LIST_DIR}/vexplay_run.cmake)

# The hero stands out of the cannons' reach and shoots the slimes that come.
set(keys "${WORK}/gauntlet.txt")
file(WRITE ${keys} "")
foreach(frame RANGE 0 5980 20)
  file(APPEND ${keys} "${frame} B2\n")
endforeach()
vexplay_summary(summary "c02-1" --root ${WORK} --seed 7 --input ${keys} --until clear --frames 6000
                --trace-flows ${WORK}/flows.txt ${WORK}/data/stg4/c02-1.stg4)
string(JSON exit GET "${summary}" exit)
string(JSON subState GET "${summary}" play subState)
string(JSON frameCount GET "${summary}" play frameCount)
string(JSON score ERROR_VARIABLE noScore GET "${summary}" play stageScore)
if(NOT exit STREQUAL "clear" OR NOT subState EQUAL 4 OR noScore)
  message(FATAL_ERROR "expected the stage-end screen after the bell: ${summary}")
endif()
# 45 seconds of play frames, and the frame in which the hero sees the request.
if(frameCount LESS 2700 OR frameCount GREATER 2702)
  message(FATAL_ERROR "the bell rang at play frame ${frameCount}: ${summary}")
endif()
# The authors' trace names the bell's command in the frame before.
file(STRINGS ${WORK}/flows.txt clearLines ENCODING UTF-8 REGEX "command [0-9]+ 17 ")
list(LENGTH clearLines clears)
if(NOT clears EQUAL 1 OR NOT clearLines MATCHES "^frame 2701\\.1 chara [0-9]+ flow 0 command 1 17")
  message(FATAL_ERROR "the flow trace does not show the bell once: ${clearLines}")
endif()
message(STATUS "cleared at play frame ${frameCount}, score ${score}")
