# The README's commands. `make test` is what CI runs.
JOBS ?= $(shell nproc)
# fuzz-run: seconds per target, and how many targets run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
# monkey: game seconds per platform, and the seed.
MONKEY_SECONDS ?= 600
MONKEY_SEED ?= 1

.PHONY: setup test play build release bench fuzz fuzz-run monkey clean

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

# The monkey on each platform, each on a fresh save; every run goes to its end, then any fault fails.
monkey: release
	@status=0; for p in android ios editor; do \
	  dir=$$(mktemp -d); echo "== monkey on $$p (seed $(MONKEY_SEED), $(MONKEY_SECONDS) s)"; \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/src/kickarena --headless --monkey \
	    --seconds $(MONKEY_SECONDS) --seed $(MONKEY_SEED) --platform $$p --data-dir $$dir \
	    > $$dir/monkey.log 2>&1 || status=1; \
	  grep -v '^INFO: ' $$dir/monkey.log; rm -rf $$dir; \
	done; exit $$status

clean:
	rm -rf build
