# Builds a Window.dat from JSON with the real vexdata, dumps it back, and checks
# the exit codes for a newer, a truncated and an unnamed file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expected_code)
  execute_process(COMMAND ${VEXDATA} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "vexdata ${ARGN} exited with ${code}, not ${expected_code}: ${out} ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/window.json [=[
{"format": "window", "version": 876,
 "body": {"left": -12, "top": 40, "clientWidth": 1280, "clientHeight": 960, "maximised": 1}}
]=])
run(0 build ${WORK}/window.json ${WORK}/Window.dat)
file(READ ${WORK}/Window.dat hex HEX)
# version 876, N = 5, the five int32, M = 0
if(NOT hex STREQUAL "6c03000005000000f4ffffff2800000000050000c00300000100000000000000")
  message(FATAL_ERROR "unexpected bytes ${hex}")
endif()

run(0 dump ${WORK}/Window.dat)
string(JSON format GET "${out}" format)
string(JSON version GET "${out}" version)
string(JSON left GET "${out}" body left)
string(JSON maximised GET "${out}" body maximised)
if(NOT format STREQUAL "window" OR NOT version EQUAL 876 OR NOT left EQUAL -12
   OR NOT maximised EQUAL 1)
  message(FATAL_ERROR "unexpected dump: ${out}")
endif()

set(dumped "${out}")

# The dump builds the same bytes again.
file(WRITE ${WORK}/again.json "${dumped}")
file(MAKE_DIRECTORY ${WORK}/again ${WORK}/old)
run(0 build ${WORK}/again.json ${WORK}/again/Window.dat)
file(READ ${WORK}/again/Window.dat again HEX)
if(NOT again STREQUAL hex)
  message(FATAL_ERROR "round trip changed the bytes: ${again}")
endif()

# An older version is dumped and built at its own version.
string(REPLACE "876" "500" old "${dumped}")
file(WRITE ${WORK}/old.json "${old}")
run(0 build ${WORK}/old.json ${WORK}/old/Window.dat)
run(0 dump ${WORK}/old/Window.dat)
string(JSON version GET "${out}" version)
if(NOT version EQUAL 500)
  message(FATAL_ERROR "old version dumped as ${version}")
endif()

# Newer than 876: exit 3, from a binary file and from JSON.
file(MAKE_DIRECTORY ${WORK}/new ${WORK}/cut)
execute_process(COMMAND sh -c "printf '\\155\\003\\000\\000\\000\\000\\000\\000' > '${WORK}/new/Window.dat'"
                COMMAND_ERROR_IS_FATAL ANY)
run(3 dump ${WORK}/new/Window.dat)
string(REPLACE "876" "877" newer "${dumped}")
file(WRITE ${WORK}/newer.json "${newer}")
run(3 build ${WORK}/newer.json ${WORK}/newer.dat)

# Truncated: exit 2 with the offset.
execute_process(COMMAND sh -c "head -c 22 '${WORK}/Window.dat' > '${WORK}/cut/Window.dat'"
                COMMAND_ERROR_IS_FATAL ANY)
run(2 dump ${WORK}/cut/Window.dat)
if(NOT err MATCHES "corrupt at byte 20")
  message(FATAL_ERROR "no offset in: ${err}")
endif()

# Bad JSON values: exit 2 naming the key.
file(WRITE ${WORK}/bad.json [=[
{"format": "window", "version": 876,
 "body": {"left": 2147483648, "top": 0, "clientWidth": 0, "clientHeight": 0, "maximised": 0}}
]=])
run(2 build ${WORK}/bad.json ${WORK}/bad.dat)
if(NOT err MATCHES "body.left")
  message(FATAL_ERROR "the bad key is not named: ${err}")
endif()

# Usage: exit 1.
run(1)
run(1 dump ${WORK}/window.json)
run(1 dump --kind nothing ${WORK}/Window.dat)
