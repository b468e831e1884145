# ONLY limits `test` and `sanitize` to folders under tests/ (separated by commas), and `bench` and `fuzz` to names.
JOBS ?= $(shell nproc)
ONLY ?=
FUZZ_SECONDS ?= 20

SOURCES = $(shell find src tests bench fuzz -name '*.h' -o -name '*.cpp')

.PHONY: build run test bench sanitize sanitize-address sanitize-thread fuzz lint format packages clean \
	build-arm64 test-arm64 packages-arm64

# $(call build,preset,targets)
build = { test -f build/$(1)/build.ninja || cmake --preset $(1); } && cmake --build build/$(1) -j $(JOBS) --target $(2)

# $(call test,preset,ctest options)
test = cmake --preset $(1) -DMORVANE_TEST_FOLDERS='$(ONLY)' --log-level=WARNING >/dev/null && \
	$(call build,$(1),tests) && ctest --test-dir build/$(1) -j $(JOBS) --output-on-failure --no-tests=error $(2)

build: packages
	@$(call build,release,programs)

test: packages
	@$(call test,release)

# Packs the sample, serves it on loopback and plays it; without a display it plays itself and saves screenshots.
run: packages
	@$(call build,release,programs)
	@python3 sample/servers/play.py $(RUN_OPTIONS)

bench: packages
	@$(call build,release,programs morvane-bench)
	@build/release/morvane-bench $(ONLY)

# Cross-builds for 64-bit ARM, and runs the tests under qemu-user. Left out there: the tests that need a GL device
# (label "graphics"; the software rasteriser's own generated code crashes on multisampled targets under the emulator,
# and a battle scene takes over 20 minutes), and the Java host's tests (no arm64 Java machine is installed).
build-arm64: packages-arm64
	@$(call build,arm64,tests)

test-arm64: packages-arm64
	@tools/arm64-emulation
	@$(call test,arm64,-LE '^graphics$$' -E '^Jni')

sanitize: sanitize-address sanitize-thread

sanitize-address: packages
	@$(call test,address)

# The soak stays out of the thread checker's run: it plays for half an hour there, and the other stages run it.
sanitize-thread: packages
	@$(call test,thread,-L '^threads$$' -E 'sample/soak_test')

fuzz: packages
	@$(call build,fuzz,fuzzers)
	@for fuzzer in build/fuzz/fuzzers/*$(ONLY)*; do \
		corpus=build/fuzz/corpus/$$(basename $$fuzzer); mkdir -p $$corpus; echo "== $$fuzzer"; \
		$$fuzzer $$corpus -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ -verbosity=0 || exit 1; \
	done

lint: build
	python3 tools/check_layers.py
	@clang-format-16 --dry-run --Werror $(SOURCES)
	python3 tools/tidy.py $(JOBS) $(ONLY)

format: packages
	@clang-format-16 -i $(SOURCES)

packages:
	@tools/install-packages

packages-arm64:
	@tools/install-packages arm64

clean:
	rm -rf build
