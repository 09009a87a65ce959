# Runs the real program headless with a key script and checks that the last
# frame's key words are the script's, then that a bad script is refused with
# its line number and exit code 2.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 120 --input ${SCRIPT}
                        --summary
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "vexplay exited with ${code}: ${out} ${err}")
endif()
if(NOT out MATCHES "\"frames\":120,.*\"dir\":5,\"buttons\":2")
  message(FATAL_ERROR "unexpected summary: ${out}")
endif()

file(WRITE ${WORK}/bad.txt "0-5 RIGHT\n\n7 RIGHT JUMP\n")
execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 10 --input ${WORK}/bad.txt
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "a bad script exited with ${code}, not 2")
endif()
if(NOT err MATCHES "bad.txt:3: unknown key word 'JUMP'")
  message(FATAL_ERROR "the bad script's error does not name its line: ${err}")
endif()
