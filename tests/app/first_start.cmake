# The first start of the real program: data/ missing, default/ present or not.
function(start expected_code expected_exit)
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 5 --summary ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code OR NOT out MATCHES "\"exit\":\"${expected_exit}\"")
    message(FATAL_ERROR "vexplay ${ARGN} exited with ${code} (${out}), not ${expected_code} "
                        "(${expected_exit}): ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(count_questions expected)
  string(REGEX MATCHALL "デフォルトデータ作成の確認" asked "${err}")
  list(LENGTH asked n)
  if(NOT n EQUAL expected)
    message(FATAL_ERROR "asked ${n} times, not ${expected}: ${err}")
  endif()
endfunction()

# Neither data/ nor default/: a start-up failure.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
start(1 startup-failed --answer yes)
count_questions(0)
if(NOT err MATCHES "「data」フォルダの作成に失敗")
  message(FATAL_ERROR "no failure message: ${err}")
endif()

# default/ only (the demo game's records), the player says no: a cancelled start, no data/.
set(OUT ${WORK}/demo-layout)
set(DATA_DIR ${WORK}/default)
include(${DEMO_BUILDER})
start(0 cancelled --answer no)
count_questions(1)
if(EXISTS ${WORK}/data)
  message(FATAL_ERROR "data/ was made after no")
endif()

# Yes: data/ is made from default/ and the game runs; the next start does not ask.
start(0 frames --answer yes)
count_questions(1)
if(NOT EXISTS ${WORK}/data/System.dat OR NOT EXISTS ${WORK}/data/database/Bgm.dat
   OR NOT EXISTS ${WORK}/data/WorldMap.dat OR NOT IS_DIRECTORY ${WORK}/user_data/rpl4)
  message(FATAL_ERROR "data/ or the folders were not made")
endif()
start(0 frames --answer no)
count_questions(0)
