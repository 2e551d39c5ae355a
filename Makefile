# The README's commands. `make test` is what CI runs.
JOBS ?= $(shell nproc)
# fuzz-run: seconds per target, and how many targets run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)

.PHONY: setup test play build release bench fuzz fuzz-run clean

setup:
	@scripts/setup

# Set-up, the sanitizer build of everything (tests, benchmarks), every test, and the fuzz targets built.
test: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz_all -j $(JOBS)

release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build: release

play: release
	@scripts/play

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz_all -j $(JOBS)

fuzz-run: fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz-run

clean:
	rm -rf build
