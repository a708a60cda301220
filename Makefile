# Thin wrapper over the CMake presets. `make run` builds and starts the
# optimised program; `make test` tests the dev build (PRESET=asan for the
# sanitizers); `make fuzz` runs the fuzz targets (FUZZ_SECONDS each).
PRESET ?= dev
RUN_PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps build test asan-test run bench fuzz fuzz-smoke fuzz-build clean format

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

# Only the program is built, its progress shown; tests and benches wait for
# `make test` and `make bench`.
run: deps
	@cmake --preset $(RUN_PRESET) >/dev/null
	@cmake --build --preset $(RUN_PRESET) --target lovemeter -j $(JOBS)
	./build/$(RUN_PRESET)/app/lovemeter $(ARGS)

bench:
	@$(MAKE) --no-print-directory build PRESET=release >/dev/null
	./build/release/bench/intro_bench
	./build/release/bench/terminal_bench ./build/release/app/lovemeter
	./build/release/bench/graphics_bench ./build/release/app/lovemeter
	if [ -x ./build/release/bench/window_bench ]; then ./build/release/bench/window_bench ./build/release/app/lovemeter; fi

# Fuzzing (clang, libFuzzer): FUZZ_SECONDS per target; fuzz-smoke is CI's short run.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 15

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_SMOKE_SECONDS)

clean:
	rm -rf build

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
