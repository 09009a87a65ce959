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

# KeyConfig.dat has no version header: 108 bytes of the record alone.
file(WRITE ${WORK}/keys.json [=[
{"format": "keyconfig", "version": 876, "body": {
 "left": {"device": 8, "code": 37, "unused": 0}, "right": {"device": 8, "code": 39, "unused": 0},
 "up": {"device": 0, "code": 1024, "unused": 0}, "down": {"device": 0, "code": 2048, "unused": 0},
 "button1": {"device": 0, "code": 1, "unused": 0}, "button2": {"device": 0, "code": 2, "unused": 0},
 "button3": {"device": 8, "code": 67, "unused": 0}, "button4": {"device": 8, "code": 86, "unused": 0},
 "button5": {"device": 8, "code": 65, "unused": 0}, "button6": {"device": 8, "code": 83, "unused": 0},
 "button7": {"device": 8, "code": 68, "unused": 0}, "button8": {"device": 8, "code": 70, "unused": 0},
 "entryCount": 12, "joystickCount": 1, "customMode": 1}}
]=])
file(MAKE_DIRECTORY ${WORK}/keys)
run(0 build ${WORK}/keys.json ${WORK}/keys/KeyConfig.dat)
file(SIZE ${WORK}/keys/KeyConfig.dat size)
if(NOT size EQUAL 108)
  message(FATAL_ERROR "KeyConfig.dat has ${size} bytes, not 108")
endif()
run(0 dump ${WORK}/keys/KeyConfig.dat)
string(JSON upCode GET "${out}" body up code)
string(JSON custom GET "${out}" body customMode)
if(NOT upCode EQUAL 1024 OR NOT custom EQUAL 1)
  message(FATAL_ERROR "unexpected KeyConfig dump: ${out}")
endif()

# A replay (a whole stage, the keys and the progress snapshot) dumps and builds
# back to the same bytes, at 876 and at 172 (no snapshot, no stage end marker).
foreach(sample replay_876.rpl4_876 replay_172.rpl4_172)
  set(source ${CMAKE_CURRENT_LIST_DIR}/../fuzz/corpus/replay_fuzz/${sample})
  file(MAKE_DIRECTORY ${WORK}/replay)
  run(0 dump ${source})
  string(JSON format GET "${out}" format)
  string(JSON seed GET "${out}" body keys seed)
  if(NOT format STREQUAL "replay" OR NOT seed EQUAL 1234)
    message(FATAL_ERROR "unexpected replay dump: ${format} ${seed}")
  endif()
  file(WRITE ${WORK}/replay.json "${out}")
  run(0 build ${WORK}/replay.json ${WORK}/replay/${sample})
  file(READ ${source} original HEX)
  file(READ ${WORK}/replay/${sample} rebuilt HEX)
  if(NOT rebuilt STREQUAL original)
    message(FATAL_ERROR "replay ${sample} changed in the round trip")
  endif()
endforeach()
