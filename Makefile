# Entry points for newcomers and CI; the real build is CMake.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
EXAMPLE ?= examples/sample_drawing.sfc
DEMO_OUT ?= $(BUILD)/demo/sample_drawing.jww

WINDOWS_BUILD ?= build-windows
WINE ?= /usr/lib/wine/wine64
# Wine keeps its own Windows folders (the tests get theirs in the build folder)
# and is told not to offer its .NET and HTML add-ons.
WINE_ENV = WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

.PHONY: deps build demo test test-release test-asan test-fuzz test-windows windows bench bench-e2e clean

deps:
	bash scripts/install-deps.sh

# deps installs Qt 6, so the launcher Tesmar is built too (also in build
# folders configured before it existed).
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTESMAR_LAUNCHER=ON
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	mkdir -p $(dir $(DEMO_OUT))
	rm -f $(DEMO_OUT)
	$(BUILD)/bin/TesmarSub $(EXAMPLE) $(DEMO_OUT) || true
	@if [ -f $(DEMO_OUT) ]; then echo "written: $(DEMO_OUT)"; \
	  if [ -x $(BUILD)/bin/jwwdump ]; then $(BUILD)/bin/jwwdump --summary $(DEMO_OUT); fi; \
	else echo "no output written"; fi
	@if [ -f $(DEMO_OUT) ]; then $(BUILD)/bin/jwwdump --svg $(DEMO_OUT) > $(DEMO_OUT:.jww=.svg) && echo "picture: $(DEMO_OUT:.jww=.svg)"; fi
	@echo "launcher: $(BUILD)/bin/Tesmar [FILE.sfc ...] (drop SFC files on its window)"

test: test-release test-asan test-fuzz

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESMAR_SANITIZE=ON -DTESMAR_LAUNCHER=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The Windows kit, cross-compiled with mingw-w64: the launcher window, the
# converter, the batch program and the dump tools, packed with Tesmar.dat, the
# guide, the licence and the notices into $(WINDOWS_BUILD)/Tesmar-windows-x86_64.zip.
windows:
	bash scripts/install-deps.sh windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DTESMAR_BENCH=OFF
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target Tesmar TesmarSub TesmarBatch sfcdump jwwdump
	bash scripts/pack-windows.sh $(WINDOWS_BUILD)

# The Windows test programs under Wine (the window's on a virtual X display),
# then every fixture drawing and the example converted by both builds and
# compared byte for byte, and the launcher window and the batch program of
# both builds compared the same way. A test whose process Wine fails to start
# (rarely, with tests starting in parallel) gets a second run; a test that
# fails on its own fails both.
XVFB = xvfb-run -a -s '-screen 0 1280x1024x24'
test-windows: windows build
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	$(WINE_ENV) bash tests/windows/prepare_wine.sh $(WINE)
	cd $(WINDOWS_BUILD) && $(WINE_ENV) $(XVFB) ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)
	$(WINE_ENV) bash tests/windows/compare_builds.sh $(BUILD)/bin $(WINDOWS_BUILD)/bin $(WINE)
	$(WINE_ENV) $(XVFB) bash tests/windows/front_ends.sh $(BUILD)/bin $(WINDOWS_BUILD)/bin $(WINE)

bench: build
	@for b in $(BUILD)/bin/*_bench; do [ -x "$$b" ] && "$$b"; done
	python3 bench/end_to_end.py $(BUILD)/bin

bench-e2e: build
	python3 bench/end_to_end.py $(BUILD)/bin

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) build-fuzz-test

# The libFuzzer targets of fuzz/ (clang), each run for FUZZ_SECONDS from its
# seeds and what earlier runs kept; findings go to $(FUZZ_BUILD)/fuzz-findings.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = sfc_reader conversion jww_reader settings_reader
.PHONY: fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTESMAR_FUZZ=ON -DTESMAR_LAUNCHER=OFF -DTESMAR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The short run of `make test`: every target for TEST_FUZZ_SECONDS from the
# stored regression inputs and seeds, in a build folder of its own.
TEST_FUZZ_SECONDS ?= 60
test-fuzz:
	$(MAKE) fuzz FUZZ_BUILD=build-fuzz-test FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)
