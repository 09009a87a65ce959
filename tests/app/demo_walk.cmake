# The demo's hero walks and jumps by its flows: holding RIGHT carries it three
# dots a frame along the floor; a press of button 1 lifts it off the floor and
# brings it back down.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})

function(hero_after script frames out_hero out_play_frames)
  file(WRITE ${WORK}/keys.txt "${script}")
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --seed 7 --input ${WORK}/keys.txt
                          --frames ${frames} --summary ${WORK}/data/stg4/stage01.stg4
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay exited with ${code}: ${out} ${err}")
  endif()
  string(REGEX MATCH "{\"frames\".*}" line "${out}")
  string(JSON hero GET "${line}" play hero)
  string(JSON played GET "${line}" play frameCount)
  set(${out_hero} "${hero}" PARENT_SCOPE)
  set(${out_play_frames} "${played}" PARENT_SCOPE)
endfunction()

# Standing still first: where the hero was placed.
hero_after("0-199 RIGHT\n" 100 start startFrames)
hero_after("0-199 RIGHT\n" 150 walked walkedFrames)
string(JSON x0 GET "${start}" left)
string(JSON x1 GET "${walked}" left)
math(EXPR frames "${walkedFrames} - ${startFrames}")
math(EXPR expected "${frames} * 3")
string(JSON dead GET "${walked}" dead)
# Left positions are whole dots here: the walk speed is 3.0.
string(REGEX REPLACE "\\..*" "" x0 "${x0}")
string(REGEX REPLACE "\\..*" "" x1 "${x1}")
math(EXPR moved "${x1} - ${x0}")
if(dead OR NOT moved EQUAL expected)
  message(FATAL_ERROR "holding RIGHT for ${frames} play frames moved the hero ${moved} dots, not ${expected}: ${start} -> ${walked}")
endif()

# A jump: the top rises well above the floor, then comes back to it.
hero_after("100-140 B1\n" 100 ground groundFrames)
hero_after("100-140 B1\n" 110 high highFrames)
hero_after("100-140 B1\n" 160 landed landedFrames)
string(JSON y0 GET "${ground}" top)
string(JSON y1 GET "${high}" top)
string(JSON y2 GET "${landed}" top)
string(REGEX REPLACE "\\..*" "" y0 "${y0}")
string(REGEX REPLACE "\\..*" "" y1 "${y1}")
string(REGEX REPLACE "\\..*" "" y2 "${y2}")
math(EXPR rise "${y0} - ${y1}")
if(rise LESS 16 OR NOT y2 EQUAL y0)
  message(FATAL_ERROR "the jump rose ${rise} dots and came down at ${y2} (floor ${y0})")
endif()
message(STATUS "walked ${moved} dots in ${frames} frames; jumped ${rise} dots")

# The first gap of the stage: walking on falls in, a jump on the way clears it.
# Button 2 shoots the slime on the way before it can touch the hero.
set(gapEnd 991)
set(shoot "")
foreach(frame RANGE 0 240 20)
  string(APPEND shoot "${frame} B2\n")
endforeach()
hero_after("0-600 RIGHT\n${shoot}" 330 fell fellFrames)
string(JSON fellDead GET "${fell}" dead)
if(NOT fellDead)
  message(FATAL_ERROR "walking right without a jump did not fall into the gap: ${fell}")
endif()
hero_after("0-600 RIGHT\n${shoot}262-302 B1\n" 330 over overFrames)
string(JSON overDead GET "${over}" dead)
string(JSON overLeft GET "${over}" left)
string(REGEX REPLACE "\\..*" "" overLeft "${overLeft}")
if(overDead OR overLeft LESS_EQUAL gapEnd)
  message(FATAL_ERROR "the jump did not carry the hero over the gap: ${over}")
endif()
message(STATUS "jumped the gap: the hero is at ${overLeft}, alive")
