# Runs the real program on the demo game with its sound (MODE):
#   log:  headless on a scripted stage; the audio log and the summary say what
#         the stage played, with the frames it played it on.
#   disk: with SDL's "disk" audio driver the title's music reaches the mixed
#         output, and --mute keeps it silent. Skipped only where SDL has no
#         disk driver.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})

if(MODE STREQUAL "log")
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 400 --seed 1
                          --input ${SCRIPT} --audio-log ${WORK}/audio.log --summary
                          ${WORK}/data/stg4/stage01.stg4
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay exited with ${code}: ${out} ${err}")
  endif()
  if(NOT out MATCHES "\"sounds\":[1-9][0-9]*,\"music\":\"bgm\\\\\\\\Stage.mid\"")
    message(FATAL_ERROR "the summary does not name the sounds and the stage's tune: ${out}")
  endif()
  file(STRINGS ${WORK}/audio.log lines)
  list(FILTER lines EXCLUDE REGEX "^0 (load|volume) ")
  # The title's tune starts with the program, the stage's replaces it; the
  # stage plays its effects; the tune stops as the program ends.
  list(GET lines 1 title)
  list(GET lines 3 stage)
  list(GET lines -1 last)
  if(NOT title MATCHES "^0 music -1 1 bgm/Title\\.mid$" OR NOT stage MATCHES "^0 music -1 1 bgm/Stage\\.mid$"
     OR NOT last STREQUAL "400 music-stop -1 0")
    message(FATAL_ERROR "unexpected music requests: ${lines}")
  endif()
  list(FILTER lines INCLUDE REGEX "^[1-9][0-9]* play [0-9]+ 0$")
  if(NOT lines)
    message(FATAL_ERROR "the stage played no effect")
  endif()
  file(STRINGS ${WORK}/audio.log loads REGEX "^0 load ")
  list(LENGTH loads count)
  if(NOT count EQUAL 24)
    message(FATAL_ERROR "${count} sounds loaded, not the demo's 24")
  endif()
  return()
endif()

# Counts the bytes of the mixed output that are not zero (silence).
function(loud_bytes file out)
  set(${out} 0 PARENT_SCOPE)
  if(NOT EXISTS ${file})
    return()
  endif()
  file(READ ${file} hex HEX)
  # A plain replace: a regular expression recurses over long runs of silence.
  string(REPLACE "00" "" loud "${hex}")
  string(LENGTH "${loud}" n)
  math(EXPR n "${n} / 2")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

foreach(run sound mute)
  set(flags)
  if(run STREQUAL "mute")
    set(flags --mute)
  endif()
  file(REMOVE ${WORK}/${run}.raw ${WORK}/Report_Game.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk
                          SDL_DISKAUDIOFILE=${WORK}/${run}.raw
                          ${VEXPLAY} --root ${WORK} --frames 120 --summary ${flags}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay (${run}) exited with ${code}: ${out} ${err}")
  endif()
  file(STRINGS ${WORK}/Report_Game.txt audio REGEX "^Audio : ")
  if(run STREQUAL "sound")
    if(audio MATCHES "target 'disk' not available")
      message(STATUS "SDL has no disk audio driver: ${audio}")
      return()
    endif()
    if(NOT audio MATCHES "Audio : disk")
      message(FATAL_ERROR "the disk audio driver did not open: ${audio}")
    endif()
    loud_bytes(${WORK}/sound.raw loud)
    # Two seconds of stereo 16-bit output: the tune, read in the background,
    # must fill a clearly audible part of it.
    if(loud LESS 8000)
      message(FATAL_ERROR "the title's output is (nearly) silent: ${loud} loud bytes")
    endif()
  else()
    if(NOT audio MATCHES "Audio : muted")
      message(FATAL_ERROR "the muted run did not say so: ${audio}")
    endif()
    loud_bytes(${WORK}/mute.raw loud)
    if(NOT loud EQUAL 0)
      message(FATAL_ERROR "the muted run made ${loud} loud bytes")
    endif()
  endif()
endforeach()
