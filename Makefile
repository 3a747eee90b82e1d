# Entry points for newcomers and CI; the real build is CMake.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
EXAMPLE ?= examples/sample_drawing.sfc
DEMO_OUT ?= $(BUILD)/demo/sample_drawing.jww

.PHONY: deps build demo test test-release test-asan bench bench-e2e clean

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

test: test-release test-asan

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESMAR_SANITIZE=ON -DTESMAR_LAUNCHER=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/*_bench; do [ -x "$$b" ] && "$$b"; done
	python3 bench/end_to_end.py $(BUILD)/bin

bench-e2e: build
	python3 bench/end_to_end.py $(BUILD)/bin

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
