# Thin wrapper over the CMake presets. `make run` builds and starts the
# optimised program;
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

clean:
	rm -rf build

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
