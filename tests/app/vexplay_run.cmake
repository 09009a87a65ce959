# vexplay_summary(OUT LABEL ARG...): runs vexplay headless with --summary and
# the ARGs; an exit other than 0 fails the test, naming LABEL. OUT is the
# summary's JSON line.
function(vexplay_summary out label)
  execute_process(COMMAND ${VEXPLAY} --headless --summary ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${label}: vexplay exited with ${code}: ${output} ${err}")
  endif()
  string(REGEX MATCH "{\"frames\".*}" summary "${output}")
  set(${out} "${summary}" PARENT_SCOPE)
endfunction()
