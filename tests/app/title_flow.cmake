# The demo game from its title menu: the menu (labels and pictures), the slot
# screens with a used, a damaged and a free slot, a challenge cleared and the
# list that shows it in the next run, free play and a replay picked through the
# headless file chooser (--open). Pictures match tests/golden pixel for pixel;
# with VEX_UPDATE_GOLDEN=1 they are written afresh instead.
include(${CMAKE_CURRENT_LIST_DIR}/golden.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/vexplay_run.cmake)
file(REMOVE_RECURSE ${WORK})
set(OUT ${WORK}/game)
include(${DEMO_BUILDER})
set(game ${WORK}/game)
set(faults "")

# run(name folder script frames [extra args...]): the summary in ${name}_summary.
function(run name folder script frames)
  file(WRITE ${WORK}/${name}.txt "${script}")
  vexplay_summary(summary ${name} --root ${folder} --seed 7 --input ${WORK}/${name}.txt
                  --frames ${frames} --screenshot ${WORK}/${name}.png
                  --audio-log ${WORK}/${name}.audio ${ARGN})
  set(${name}_summary "${summary}" PARENT_SCOPE)
endfunction()

# expect(name value key...): a summary field.
function(expect name value)
  string(JSON actual ERROR_VARIABLE missing GET "${${name}_summary}" ${ARGN})
  if(missing OR NOT actual STREQUAL "${value}")
    message(FATAL_ERROR "${name}: ${ARGN} is '${actual}', expected '${value}': ${${name}_summary}")
  endif()
endfunction()

# golden(run picture): the run's last frame against tests/golden/PICTURE.png.
function(golden name picture)
  compare_golden(${WORK}/${name}.png ${GOLDEN_DIR}/${picture}.png ${picture})
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Sound requests "FRAME play N" of a run.
function(count_sound name sound out)
  file(STRINGS ${WORK}/${name}.audio lines REGEX "^[0-9]+ play ${sound} ")
  list(LENGTH lines n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The title menu; the cursor starts on the first item.
run(title ${game} "" 60)
expect(title 0 scene)
expect(title 0 cursor)
expect(title 0 mode)
golden(title title_menu)

# The slot screens: slot 1 saved, slot 2 damaged, slot 3 free.
set(story ${game}/user_data/story)
file(MAKE_DIRECTORY ${story})
execute_process(COMMAND ${VEXDATA} build ${SRC}/tests/app/story_slot.json ${story}/Story01.dat
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cannot build the story slot: ${err}")
endif()
file(WRITE ${story}/Story02.dat "not a story")
# Continue: the damaged slot is refused.
run(slots ${game} "20 DOWN\n30 B1\n50 DOWN\n60 B1\n" 90)
expect(slots 0 scene)
expect(slots 1 cursor)
count_sound(slots 3 refused)
if(NOT refused EQUAL 1)
  message(FATAL_ERROR "the damaged slot was not refused once (${refused})")
endif()
golden(slots title_slots)

# A project with picture items, save slots and no challenges, in a second folder.
set(pictures ${WORK}/pictures)
file(COPY ${game}/ DESTINATION ${pictures})
file(READ ${DEMO_DIR}/data/System.json system)
string(REPLACE "\"pictureTitleMenu\": 0" "\"pictureTitleMenu\": 1" system "${system}")
string(REPLACE "\"saveSlotsOn\": 0" "\"saveSlotsOn\": 1" system "${system}")
string(REPLACE "\"challengeCount\": 4" "\"challengeCount\": 0" system "${system}")
file(WRITE ${WORK}/System.json "${system}")
execute_process(COMMAND ${VEXDATA} build --lenient ${WORK}/System.json ${pictures}/data/System.dat
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cannot build the picture project: ${err}")
endif()
run(pictures ${pictures} "" 60)
expect(pictures 0 scene)
golden(pictures title_pictures)
# A new game refuses the saved and the damaged slot and takes the free one.
run(newgame ${pictures} "30 B1\n50 B1\n55 DOWN\n60 B1\n65 DOWN\n70 B1\n" 100)
expect(newgame 1 scene)
expect(newgame 0 mode)
count_sound(newgame 3 refused)
if(NOT refused EQUAL 2)
  message(FATAL_ERROR "a new game did not refuse the used and the damaged slot (${refused})")
endif()
# A project without challenges: an empty list on which deciding is refused.
run(no_challenges ${pictures} "20 DOWN\n24 DOWN\n30 B1\n70 B1\n" 100)
expect(no_challenges 3 scene)
count_sound(no_challenges 3 refused)
if(NOT refused EQUAL 1)
  message(FATAL_ERROR "deciding on the empty challenge list was not refused (${refused})")
endif()
file(READ ${story}/Story02.dat damaged)
if(NOT damaged STREQUAL "not a story")
  message(FATAL_ERROR "the damaged slot was written over")
endif()

# Challenge 1: walk right, jumping, until the goal; then past the result screen.
set(toChallenge "20 DOWN\n24 DOWN\n30 B1\n70 B1\n")
set(play "100-3000 RIGHT\n")
foreach(frame RANGE 100 3000 40)
  math(EXPR until "${frame} + 18")
  string(APPEND play "${frame}-${until} B1\n")
endforeach()
run(clear ${game} "${toChallenge}${play}" 3000 --until clear)
expect(clear clear exit)
expect(clear 1 mode)
string(JSON cleared GET "${clear_summary}" frames)
# The same keys up to the clear, then one press ends the result screen.
file(REMOVE ${game}/user_data/challenge/Challenge.dat)
set(played "100-${cleared} RIGHT\n")
foreach(frame RANGE 100 ${cleared} 40)
  math(EXPR until "${frame} + 18")
  if(until GREATER cleared)
    set(until ${cleared})
  endif()
  string(APPEND played "${frame}-${until} B1\n")
endforeach()
math(EXPR decide "${cleared} + 64")
math(EXPR last "${cleared} + 200")
run(challenge ${game} "${toChallenge}${played}${decide} B1\n" ${last})
expect(challenge 3 scene)
expect(challenge 1 mode)
expect(challenge 0 cursor)
execute_process(COMMAND ${VEXDATA} dump ${game}/user_data/challenge/Challenge.dat
                RESULT_VARIABLE code OUTPUT_VARIABLE record ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "no readable challenge record after the clear: ${err}")
endif()
string(JSON firstCleared GET "${record}" body challengeRecords 0 cleared)
string(JSON secondCleared GET "${record}" body challengeRecords 1 cleared)
string(JSON unlocked GET "${record}" body challengeUnlocked)
if(NOT firstCleared EQUAL 1 OR NOT secondCleared EQUAL 0 OR NOT unlocked EQUAL 2)
  message(FATAL_ERROR "the record does not hold challenge 1 cleared and 2 open: ${record}")
endif()
# The next run's list shows the clear and the second challenge open.
run(challenge_list ${game} "20 DOWN\n24 DOWN\n30 B1\n" 70)
expect(challenge_list 3 scene)
golden(challenge_list challenge_list)

# Free play: the chooser picks the stage named by --open; without it, it is cancelled.
set(toFree "20 DOWN\n24 DOWN\n28 DOWN\n34 B1\n")
run(free_cancel ${game} "${toFree}" 60)
expect(free_cancel 0 scene)
expect(free_cancel 3 cursor)
expect(free_cancel 2 mode)
# A stage that is not there is refused with its message; the title stays.
run(free_missing ${game} "${toFree}" 60 --open ${game}/data/stg4/missing.stg4)
expect(free_missing 0 scene)
count_sound(free_missing 3 refused)
if(NOT refused EQUAL 1)
  message(FATAL_ERROR "a missing free-play stage was not refused (${refused})")
endif()
run(free ${game} "${toFree}100-300 RIGHT\n320 F1\n" 400 --open ${game}/data/stg4/stage01.stg4)
expect(free 4 scene)
expect(free 2 mode)
expect(free 2 play subState)
file(GLOB replays ${game}/user_data/rpl4/stage01*.rpl4_876)
list(LENGTH replays saved)
if(NOT saved EQUAL 1)
  message(FATAL_ERROR "F1 in free play did not save one replay: ${replays}")
endif()

# With --save the replay goes where it says.
run(free_save ${game} "${toFree}100-300 RIGHT\n320 F1\n" 400 --open ${game}/data/stg4/stage01.stg4
    --save ${WORK}/saved.rpl4_876)
file(GLOB replaysAfter ${game}/user_data/rpl4/stage01*.rpl4_876)
if(NOT EXISTS ${WORK}/saved.rpl4_876 OR NOT replaysAfter STREQUAL replays)
  message(FATAL_ERROR "F1 with --save did not write ${WORK}/saved.rpl4_876 alone")
endif()

# A file that is no replay is refused with its message; the title stays.
file(WRITE ${WORK}/bad.rpl4_876 "not a replay")
run(replay_bad ${game} "20 DOWN\n24 DOWN\n28 DOWN\n32 DOWN\n38 B1\n" 80 --open ${WORK}/bad.rpl4_876)
expect(replay_bad 0 scene)
expect(replay_bad 4 cursor)

# Replay: the chooser picks the replay saved by F1.
run(replay ${game} "20 DOWN\n24 DOWN\n28 DOWN\n32 DOWN\n38 B1\n" 200 --open ${replays})
expect(replay 4 scene)
expect(replay 3 mode)
string(JSON stage GET "${replay_summary}" stage)
if(NOT stage MATCHES "stage01")
  message(FATAL_ERROR "the replay does not play stage01: ${replay_summary}")
endif()

if(faults)
  message(FATAL_ERROR "pictures differ from tests/golden (the runs are in ${WORK}):\n${faults}")
endif()
