# The bench table reads Google Benchmark's JSON: times in their unit turned to
# the goal's, counters as they stand, the worst of the matching runs, and
# goals without a run marked as such.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/goals.txt "# figure | programs | names | value | goal
frame | bench_a | BM_Frame/* | time | <= 2 ms
speed | bench_a,bench_b | BM_Speed | x_real_time | >= 100 x
load | bench_b | BM_Load* | first_load_ms | <= 150 ms
missing | bench_c | BM_Other | time | <= 1 ms
")
file(WRITE ${WORK}/bench_a.json [=[{"benchmarks": [
  {"name": "BM_Frame/1", "run_type": "iteration", "real_time": 1500.0, "time_unit": "us"},
  {"name": "BM_Frame/2", "run_type": "iteration", "real_time": 2500000.0, "time_unit": "ns"},
  {"name": "BM_Frame/3", "run_type": "aggregate", "real_time": 9.0, "time_unit": "s"},
  {"name": "BM_Speed", "run_type": "iteration", "real_time": 1.0, "time_unit": "ms", "x_real_time": 250}
]}]=])
file(WRITE ${WORK}/bench_b.json [=[{"benchmarks": [
  {"name": "BM_Speed", "run_type": "iteration", "real_time": 1.0, "time_unit": "ms", "x_real_time": 90},
  {"name": "BM_LoadLarge/iterations:5", "run_type": "iteration", "real_time": 40.0, "time_unit": "ms",
   "first_load_ms": 120.5}
]}]=])
execute_process(COMMAND ${TABLE} ${WORK}/goals.txt ${WORK}/bench_a.json ${WORK}/bench_b.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "vexbenchtable exited with ${code}: ${out} ${err}")
endif()
foreach(expected
    "frame +2\\.5 ms +<= 2 ms +FAIL"
    "speed +90 x +>= 100 x +FAIL"
    "load +120\\.5 ms +<= 150 ms +pass"
    "missing +- +<= 1 ms +not run"
    "1 at goal, 2 over, 1 not run")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "the table lacks '${expected}':\n${out}")
  endif()
endforeach()
file(WRITE ${WORK}/bad.txt "frame | bench_a | BM_Frame | time | about 2 ms\n")
execute_process(COMMAND ${TABLE} ${WORK}/bad.txt ${WORK}/bench_a.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "bad.txt:1: ")
  message(FATAL_ERROR "a goal without <= or >= was taken: ${code} ${out} ${err}")
endif()
