# Two runs of a demo stage with the same seed and key script write the same
# per-frame world hashes; another seed writes other ones. The picture hashes
# come one line per presented frame.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})

function(play name seed)
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 90 --seed ${seed}
                          --test-play --input ${SCRIPT} --state-hash ${WORK}/${name}.txt
                          --frame-hash ${WORK}/${name}-frames.txt ${WORK}/data/stg4/stage01.stg4
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexplay exited with ${code}: ${out} ${err}")
  endif()
  file(READ ${WORK}/${name}.txt text)
  set(${name} "${text}" PARENT_SCOPE)
endfunction()

play(a 7)
play(b 7)
play(c 8)
if(NOT a MATCHES "^0 [0-9a-f]+\n1 [0-9a-f]+\n")
  message(FATAL_ERROR "the world's lines should start at frame 0: ${a}")
endif()
string(REGEX MATCHALL "\n" lines "${a}")
list(LENGTH lines count)
if(count LESS 50)
  message(FATAL_ERROR "expected a line per play frame, got ${count}: ${a}")
endif()
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the same seed and keys gave different worlds:\n${a}\n---\n${b}")
endif()
if(a STREQUAL c)
  message(FATAL_ERROR "seeds 7 and 8 gave the same worlds")
endif()

file(STRINGS ${WORK}/a-frames.txt frames)
list(LENGTH frames count)
list(GET frames 0 first)
if(NOT count EQUAL 90 OR NOT first MATCHES "^1 [0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
  message(FATAL_ERROR "expected 90 picture lines, got ${count}, first '${first}'")
endif()
file(READ ${WORK}/b-frames.txt bframes)
file(READ ${WORK}/a-frames.txt aframes)
if(NOT aframes STREQUAL bframes)
  message(FATAL_ERROR "the same run drew different pictures")
endif()
