# Every demo stage drawn at its start and in mid-play (the hero walked right,
# jumped, then turned left), with a fixed seed, matches its picture in
# tests/golden pixel for pixel; so do the screens of the stage scene: the
# stage-number picture, the pause menu and the stage-end screen after the
# gauntlet's bell; and a demo stage whose project shows the status items as
# icons (the HP gauge with its number, SP as a label). With VEX_UPDATE_GOLDEN=1 the pictures there are written
# afresh instead.
include(${CMAKE_CURRENT_LIST_DIR}/golden.cmake)
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK})
include(${DEMO_BUILDER})
file(WRITE ${WORK}/idle.txt "# no keys\n")
file(WRITE ${WORK}/walk.txt "0-139 RIGHT\n140 RIGHT B1\n141-179 RIGHT\n180-199 LEFT\n")
file(WRITE ${WORK}/pause.txt "60 SPACE\n")
# The hero stands out of the cannons' reach and shoots the slimes that come.
file(WRITE ${WORK}/gauntlet.txt "")
foreach(frame RANGE 0 3000 20)
  file(APPEND ${WORK}/gauntlet.txt "${frame} B2\n")
endforeach()

file(GLOB stages RELATIVE ${WORK}/data/stg4 ${WORK}/data/stg4/*.stg4_*)
list(LENGTH stages count)
if(count LESS 3)
  message(FATAL_ERROR "expected the demo stages in ${WORK}/data/stg4, found: ${stages}")
endif()
# The demo with its status bar in icons, in a folder of its own.
set(ICONS ${WORK}/icons)
file(COPY ${WORK}/ DESTINATION ${ICONS} PATTERN "icons" EXCLUDE)
get_filename_component(demoDir ${DEMO_BUILDER} DIRECTORY)
file(READ ${demoDir}/data/System.json system)
foreach(item 0 1 2 4)
  string(JSON system SET "${system}" body statusItems ${item} iconMode 1)
endforeach()
string(JSON system SET "${system}" body statusItems 3 numberOnGauge 0)
file(WRITE ${WORK}/System-icons.json "${system}")
execute_process(COMMAND ${VEXDATA} build --lenient ${WORK}/System-icons.json
                        ${ICONS}/data/System.dat RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "vexdata could not build the icon variant: ${err}")
endif()

set(faults "")
# Each run: the stage, its moment's name, the frame of the picture, the key
# script, and whether the authoring tool started it (no start pictures).
set(runs "")
foreach(file ${stages})
  string(REGEX REPLACE "\\.stg4_[0-9]+$" "" stage ${file})
  list(APPEND runs "${stage}:start:40:idle:1" "${stage}:mid:200:walk:1")
endforeach()
list(APPEND runs "stage01:picture:30:idle:0" "stage01:pause:70:pause:1" "c02-1:end:2850:gauntlet:0"
     "stage01:icons:40:idle:1")
foreach(run ${runs})
  string(REPLACE ":" ";" parts ${run})
  list(GET parts 0 stage)
  list(GET parts 1 name)
  list(GET parts 2 frames)
  list(GET parts 3 keys)
  list(GET parts 4 editor)
  set(testPlay "")
  if(editor)
    set(testPlay --test-play)
  endif()
  set(root ${WORK})
  if(name STREQUAL "icons")
    set(root ${ICONS})
  endif()
  set(shot ${WORK}/${stage}-${name}.png)
  execute_process(COMMAND ${VEXPLAY} --headless --root ${root} --frames ${frames} --seed 7
                          ${testPlay} --input ${WORK}/${keys}.txt --screenshot ${shot}
                          ${root}/data/stg4/${stage}.stg4
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${stage}: vexplay exited with ${code}: ${out} ${err}")
  endif()
  compare_golden(${shot} ${GOLDEN_DIR}/stage_${stage}_${name}.png
                 "${stage} ${name} (frame ${frames})")
endforeach()
if(faults)
  message(FATAL_ERROR "pictures differ from tests/golden (the runs are in ${WORK}):\n${faults}")
endif()
