# Runs the real program headless with the frame-rate display on and checks
# that the screenshot has the line in the bottom-right corner and nowhere else:
# a framed box of 16-pixel text (--show-fps 1) or plain 10-pixel text (2).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${E2E} game ${WORK} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cannot lay out the game folder")
endif()
set(OUT ${WORK})
include(${DEMO_BUILDER})

# Every drawn pixel must lie in the area (x y w h); `min` drawn pixels at least;
# `box` (x0 y0 x1 y1), when given, is where the ink must reach exactly.
function(check_fps mode area min box)
  set(shot ${WORK}/shot${mode}.png)
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 30 --screenshot ${shot}
                          --show-fps ${mode}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay --show-fps ${mode} exited with ${code}: ${out} ${err}")
  endif()
  separate_arguments(rect UNIX_COMMAND "${area}")
  execute_process(COMMAND ${E2E} ink ${shot} ${rect} RESULT_VARIABLE code OUTPUT_VARIABLE ink)
  string(STRIP "${ink}" ink)
  if(NOT code EQUAL 0 OR NOT ink MATCHES "^inside ([0-9]+) outside ([0-9]+) box (.*)$")
    message(FATAL_ERROR "cannot read ${shot}: ${ink}")
  endif()
  set(inside ${CMAKE_MATCH_1})
  set(outside ${CMAKE_MATCH_2})
  set(found ${CMAKE_MATCH_3})
  if(NOT outside EQUAL 0)
    message(FATAL_ERROR "--show-fps ${mode}: ${outside} pixels drawn outside ${area} (${ink})")
  endif()
  if(inside LESS min)
    message(FATAL_ERROR "--show-fps ${mode}: too little drawn in ${area} (${ink})")
  endif()
  if(box AND NOT found STREQUAL box)
    message(FATAL_ERROR "--show-fps ${mode}: ink box ${found}, expected ${box}")
  endif()
  message(STATUS "--show-fps ${mode}: ${ink}")
endfunction()

check_fps(1 "494 462 146 18" 100 "494 462 640 480")
check_fps(2 "549 469 90 10" 40 "")
check_fps(0 "0 0 0 0" 0 "")
