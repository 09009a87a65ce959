# Lays out the demo game folder: the folder tree, the project records of data/
# built from their JSON sources in demo/data/ by vexdata and, when a generator
# is given, the images, sounds and music it draws and synthesises.
#   -DOUT=folder        the game folder to lay out
#   -DVEXDATA=program   the converter
#   -DDATA_DIR=folder   where the records go (default OUT/data)
#   -DDEMOGEN=program   the media generator (optional)
get_filename_component(DEMO_DIR ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
set(records ${OUT}/data)
if(DATA_DIR)
  set(records ${DATA_DIR})
endif()
foreach(dir default data bmp wave bgm user_data)
  file(MAKE_DIRECTORY ${OUT}/${dir})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${DEMO_DIR}/data ${DEMO_DIR}/data/*.json)
foreach(source ${sources})
  # "X.json" builds X.dat; "X.ext.json" keeps its own extension (X.ext).
  string(REGEX REPLACE "\\.json$" "" target ${source})
  get_filename_component(name ${target} NAME)
  if(NOT name MATCHES "\\.")
    set(target ${target}.dat)
  endif()
  get_filename_component(folder ${records}/${target} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${VEXDATA} build --lenient ${DEMO_DIR}/data/${source} ${records}/${target}
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexdata could not build ${target} from demo/data/${source}: ${err}")
  endif()
endforeach()

if(DEMOGEN)
  execute_process(COMMAND ${DEMOGEN} ${OUT} RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vexdemogen could not write the demo media: ${err}")
  endif()
endif()
