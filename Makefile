# Thin wrapper over the CMake presets.
PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: deps build test asan-test run clean format

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

run: build
	./build/$(PRESET)/app/lovemeter $(ARGS)

clean:
	rm -rf build

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
