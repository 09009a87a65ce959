# Runs the real program headless in a game folder laid out like the demo game's
# and checks its summary and report log.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 120 --summary
                        --screenshot ${WORK}/shot.png
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "vexplay exited with ${code}: ${out} ${err}")
endif()
if(NOT out MATCHES "\"frames\":120,\"scene\":0,\"exit\":\"frames\"")
  message(FATAL_ERROR "unexpected summary: ${out}")
endif()
file(STRINGS ${WORK}/Report_Game.txt first LIMIT_COUNT 1)
if(NOT first STREQUAL "App : ver 876")
  message(FATAL_ERROR "report log starts with '${first}'")
endif()
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "no screenshot written")
endif()
execute_process(COMMAND ${VEXPLAY} --frames x RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "a bad command line exited with ${code}, not 2")
endif()

# The SDL window path, on SDL's dummy video driver so no display is needed.
set(OUT ${WORK}/sdl)
include(${DEMO_BUILDER})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${VEXPLAY} --root ${WORK}/sdl --frames 30 --summary
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "\"frames\":30")
  message(FATAL_ERROR "the SDL run failed with ${code}: ${out} ${err}")
endif()
