# Thin wrapper over the CMake presets. `make run` builds and starts the
# optimised program; `make check` builds and runs the unit tests only (the
# everyday loop: GoogleTest, no tmux, X server or browser); `make test` every
# test of the dev build (PRESET=asan for the sanitizers); `make fuzz` runs the
# fuzz targets (FUZZ_SECONDS each).
PRESET ?= dev
RUN_PRESET ?= release
JOBS ?= $(shell nproc)
# The build's own progress is shown; make's directory lines are not.
MAKEFLAGS += --no-print-directory

.PHONY: deps run-deps web-deps fuzz-deps package-deps build check test asan-test run bench fuzz fuzz-smoke fuzz-build clean format tidy web web-serve web-bench package

# Each job installs only the Debian packages it needs (scripts/install-deps).
deps:
	@scripts/install-deps test
run-deps:
	@scripts/install-deps run
web-deps:
	@scripts/install-deps web
fuzz-deps:
	@scripts/install-deps fuzz
package-deps:
	@scripts/install-deps package

build: deps
	@cmake --preset $(PRESET) -DLOVEMETER_TESTS=ON >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The tests labelled unit (tests/CMakeLists.txt), and only what they need built.
check:
	@cmake --preset $(PRESET) -DLOVEMETER_TESTS=ON >/dev/null
	@cmake --build --preset $(PRESET) --target unit_tests -j $(JOBS)
	@scripts/run-tests $(PRESET) $(JOBS) -L unit

# Skipped tests are listed with their reasons (ctest alone only counts them).
test: build
	@scripts/run-tests $(PRESET) $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

# Only the program is built, its progress shown; tests and benches wait for
# `make test` and `make bench`.
run: run-deps
	@cmake --preset $(RUN_PRESET) >/dev/null
	@cmake --build --preset $(RUN_PRESET) --target lovemeter -j $(JOBS)
	./build/$(RUN_PRESET)/app/lovemeter $(ARGS)

# The Debian package, from the release build: build/release/package/lovemeter_VERSION_ARCH.deb
# (install it with `sudo apt install ./build/release/package/lovemeter_*.deb`).
package: package-deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target lovemeter -j $(JOBS)
	@cd build/release && cpack -G DEB

bench:
	@$(MAKE) --no-print-directory build PRESET=release >/dev/null
	./build/release/bench/intro_bench
	./build/release/bench/input_bench
	./build/release/bench/terminal_bench ./build/release/app/lovemeter
	./build/release/bench/graphics_bench ./build/release/app/lovemeter
	if [ -x ./build/release/bench/window_bench ]; then ./build/release/bench/window_bench ./build/release/app/lovemeter; fi

# The web page: one static folder, build/web/. Emscripten's compiler runs on
# Debian's node with Debian's acorn; the pictures are packed by a native tool.
WEB_PORT ?= 8731
web: export NODE_PATH := /usr/share/nodejs
web: web-deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target picture_tool font_tool icon_tool -j $(JOBS)
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

web-bench: web
	/usr/bin/python3 bench/web_bench.py build/web

web-serve: web
	@echo "lovemeter: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	@echo "  the page keeps its log, LOVEMETER.LOG, in the browser's storage (\"Unduh log\" downloads it);"
	@echo "  ?arg=NAME keeps another log, ?arg= none"
	@/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

# Fuzzing (clang, libFuzzer): FUZZ_SECONDS per target; fuzz-smoke is CI's short run.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 15

fuzz-build: fuzz-deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_SECONDS) $(JOBS)

fuzz-smoke: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_SMOKE_SECONDS) $(JOBS)

clean:
	rm -rf build

format:
	scripts/check-format --fix

# The build with clang-tidy (.clang-tidy) over every source; a finding fails it.
tidy:
	$(MAKE) build PRESET=tidy
