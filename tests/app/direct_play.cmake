# A stage named on the command line is played at once; a name with no stage
# behind it starts the title instead; a stage without a hero ends start-up.
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})

function(run expected_code)
  execute_process(COMMAND ${VEXPLAY} --headless --root ${WORK} --frames 5 --summary ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "vexplay ${ARGN} exited with ${code}, not ${expected_code}: ${out} ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(0 ${WORK}/data/stg4/stage01.stg4)
if(NOT out MATCHES "\"scene\":4,.*\"stage\":\"\\.\\\\\\\\data\\\\\\\\stg4\\\\\\\\stage01\\.stg4_000\"")
  message(FATAL_ERROR "the stage did not start: ${out}")
endif()

run(0 ${WORK}/data/stg4/missing.stg4)
if(NOT out MATCHES "\"scene\":0,\"exit\":\"frames\"" OR out MATCHES "\"stage\"")
  message(FATAL_ERROR "a missing stage should start the title: ${out}")
endif()
file(READ ${WORK}/Report_Game.txt log)
if(NOT log MATCHES "missing\\.stg4」の読み込みに失敗しました！")
  message(FATAL_ERROR "the missing stage was not reported: ${log}")
endif()

file(WRITE ${WORK}/nohero.json
  "{\"format\": \"stage\", \"version\": 876, \"body\": {\"blockPalette\": [{}, {\"pictureNo\": 1}],"
  " \"map\": [\"###\"], \"legend\": {\"#\": {\"block\": 1}}}}")
execute_process(COMMAND ${VEXDATA} build --lenient ${WORK}/nohero.json ${WORK}/data/stg4/nohero.stg4_000
                RESULT_VARIABLE code)
run(1 ${WORK}/data/stg4/nohero.stg4)
if(NOT err MATCHES "主人公が配置されていないのでプレイできません！")
  message(FATAL_ERROR "no hero message: ${err}")
endif()
