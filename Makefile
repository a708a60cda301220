# Thin wrapper over the CMake presets. `make run` starts the optimised build;
# `make test` tests the dev build (PRESET=asan for the sanitizers).
PRESET ?= dev
RUN_PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps build test asan-test run bench clean format

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

run:
	@$(MAKE) --no-print-directory build PRESET=$(RUN_PRESET) >/dev/null
	./build/$(RUN_PRESET)/app/lovemeter $(ARGS)

bench:
	@$(MAKE) --no-print-directory build PRESET=release >/dev/null
	./build/release/bench/intro_bench
	./build/release/bench/terminal_bench ./build/release/app/lovemeter
	if [ -x ./build/release/bench/window_bench ]; then ./build/release/bench/window_bench ./build/release/app/lovemeter; fi

clean:
	rm -rf build

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
