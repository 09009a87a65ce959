# compare_golden(SHOT GOLDEN LABEL): the picture SHOT against the golden
# picture GOLDEN, pixel for pixel; a difference is added to `faults` as
# "LABEL: why". With VEX_UPDATE_GOLDEN=1 the golden is written from SHOT
# instead. A macro, so that `faults` is the caller's.
macro(compare_golden shot golden label)
  if("$ENV{VEX_UPDATE_GOLDEN}" STREQUAL "1")
    file(COPY_FILE ${shot} ${golden})
  else()
    execute_process(COMMAND ${E2E} same ${shot} ${golden} RESULT_VARIABLE golden_code
                    ERROR_VARIABLE golden_err)
    if(NOT golden_code EQUAL 0)
      string(APPEND faults "${label}: ${golden_err}\n")
    endif()
  endif()
endmacro()
