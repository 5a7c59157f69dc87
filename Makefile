# The commands a player, a designer and a developer run. See README.md.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test check play asan tsan bench fuzz monkey bootstrap clean format

all: build

build/.bootstrap-stamp: scripts/bootstrap
	@scripts/bootstrap
	@mkdir -p build && touch $@

bootstrap: build/.bootstrap-stamp

$(BUILD)/build.ninja: build/.bootstrap-stamp
	cmake --preset $(PRESET)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error

# The house rules alone, without a build: the rooms' include layering and the formatting. make test runs
# them too, as CTest tests.
check:
	@scripts/check-layering
	@scripts/check-format

# The game in a window; ARGS passes options on, e.g. make play ARGS="--size 720x1280".
play: build
	$(BUILD)/src/app/ostrel play $(ARGS)

asan:
	LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp$(if $(LSAN_OPTIONS),:$(LSAN_OPTIONS))" $(MAKE) test PRESET=asan

# The tests that run the engine's thread beside another one (the start-up load beside the opening window, the
# queue other threads feed), built with ThreadSanitizer; only Mesa's own locking is suppressed.
TSAN_TESTS := WindowSmoke|MessageWindow|EngineThread|StartUp
tsan: build/.bootstrap-stamp
	cmake --preset tsan
	cmake --build build/tsan -j $(JOBS) --target ostrel test_sdl test_shell test_app
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
	  ctest --test-dir build/tsan -j $(JOBS) --output-on-failure --no-tests=error -R '$(TSAN_TESTS)'

# The fuzz targets under libFuzzer (clang), FUZZ_SECONDS each (default 60); make test runs their corpora only.
fuzz: build/.bootstrap-stamp
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS)
	scripts/fuzz

# Random gestures on the main scene under AddressSanitizer and UBSan: MONKEY_SEEDS seeds (default 10) of
# MONKEY_GESTURES gestures (default 10000) each; make test plays a short run without the sanitizers.
monkey: build/.bootstrap-stamp
	cmake --preset asan
	cmake --build build/asan -j $(JOBS) --target test_monkey
	JOBS=$(JOBS) scripts/monkey build/asan

# Every benchmark, then one table of the headline figures beside their targets (bench/targets.json);
# the figures also go to $(BENCH_OUT)/figures.json. BEFORE=old/figures.json adds another commit's column.
BENCH_OUT ?= $(BUILD)/bench-results
bench: build
	@set -e; mkdir -p $(BENCH_OUT); for b in $(BUILD)/bench/bench_*; do echo "== $$b"; \
	  $$b --benchmark_min_time=0.2 --benchmark_out=$(BENCH_OUT)/$$(basename $$b).json --benchmark_out_format=json; done
	@$(BUILD)/bench/benchtable bench/targets.json $(BENCH_OUT) --json $(BENCH_OUT)/figures.json \
	  $(if $(BEFORE),--before $(BEFORE))

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
