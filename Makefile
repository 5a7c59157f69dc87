# The commands a player, a designer and a developer run. See README.md.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test check play asan tsan bench fuzz monkey bootstrap clean format web web-serve

all: build

build/.bootstrap-stamp: scripts/bootstrap
	@scripts/bootstrap
	@mkdir -p build && touch $@

bootstrap: build/.bootstrap-stamp

$(BUILD)/build.ninja: build/.bootstrap-stamp
	cmake --preset $(PRESET)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The browser bundle is made first: the web tests (CTest label "web") play it in headless Chromium.
test: build web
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

# The game for the browser in build/web (see README.md, "The browser build"): the C libraries are built
# once from Debian's source packages (scripts/web-deps, into build/web-deps), then the game with emscripten.
# Debian's emscripten runs its optimiser under node, which must find Debian's acorn.
WEB_JOBS := $(shell j=$(JOBS); [ $$j -gt 4 ] && j=4; echo $$j)
# ccache knows emscripten's compilers: a second tree, or CI, rebuilds from the cache.
WEB_CACHE := $(if $(shell command -v ccache),CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache)
web: build/.bootstrap-stamp
	@command -v emcc >/dev/null || { echo "make web: emscripten is missing; run scripts/bootstrap"; exit 1; }
	JOBS=$(WEB_JOBS) scripts/web-deps
	@[ -f build/web-cmake/build.ninja ] || NODE_PATH=/usr/share/nodejs $(WEB_CACHE) cmake --preset web
	NODE_PATH=/usr/share/nodejs cmake --build build/web-cmake -j $(WEB_JOBS)

# Serves build/web on http://127.0.0.1:$(PORT)/ for a desktop browser (.wasm as application/wasm).
PORT ?= 8080
web-serve: web
	scripts/web-serve build/web $(PORT)

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
