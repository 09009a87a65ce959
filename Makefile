# Entry points for players and developers. Everything is built by CMake; this file
# only chains dependency installation, configuration, build and run.
JOBS ?= $(shell nproc)
GAME ?= build/demo-game
RUN_FRAMES ?= 300
# The demo starts at its title menu; RUN_STAGE=path/to/name.stg4 plays a stage at once.
RUN_STAGE ?=

.PHONY: all run test bench format deps clean game replays fuzz

all: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Only what playing needs: the program, the converter and the demo game folder.
game: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target vexplay vexdata demo-game

deps:
	@scripts/install-deps.sh

run: game
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./build/vexplay --root $(GAME) $(RUN_STAGE); \
	else \
	  echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are empty); running headless for $(RUN_FRAMES) frames"; \
	  ./build/vexplay --root $(GAME) --headless --frames $(RUN_FRAMES) --summary $(RUN_STAGE); \
	fi

test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

# Records the replay corpus again from its key scripts (tests/replays/), when a
# change alters play on purpose.
replays: all
	cmake -DBUILD=build -P tests/replays/record.cmake

# Every benchmark, then one table of their figures against their goals.
bench: all
	@rm -rf build/bench-results && mkdir -p build/bench-results
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b" \
	  --benchmark_out=build/bench-results/$$(basename $$b).json --benchmark_out_format=json; done
	@build/vexbenchtable bench/goals.txt build/bench-results/*.json

# libFuzzer over every fuzz target (clang, ASan, UBSan) in build-fuzz/, each for
# FUZZ_SECONDS, FUZZ_JOBS at a time, each as FUZZ_WORKERS processes
# (scripts/run-fuzz.sh says where findings go).
FUZZ_SECONDS ?= 300
FUZZ_JOBS ?= $(JOBS)
FUZZ_WORKERS ?= 1
fuzz: deps
	@command -v clang++ > /dev/null || { echo "make fuzz: clang++ is missing (scripts/install-deps.sh installs it)"; exit 1; }
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz-targets
	WORKERS=$(FUZZ_WORKERS) scripts/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

format:
	@find src tools tests bench demo -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i

clean:
	rm -rf build build-test build-fuzz
