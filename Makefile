# The two commands of the README: `make run` and `make test`, each of which
# installs what is missing first (`make deps`); every other target expects it
# installed. `make test` also runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzzer.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
FUZZ_DIR := build-fuzz
DEB_DIR := build-deb
JOBS := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 30
FUZZERS := picture_format_fuzz program_fuzz batch_rows_fuzz
# Warnings are errors in `make test` (and so in CI), not for a plain build.
WERROR ?= OFF

.PHONY: all deps build run test sanitize fuzz fuzz-build fuzz-smoke bench python install-python deb deb-check clean

all: build

deps:
	@scripts/install-deps.sh

build:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEMBRANOX_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	./$(BUILD_DIR)/zembranox

# One step after another, with warnings as errors.
test: deps
	@$(MAKE) --no-print-directory WERROR=ON build
	@$(MAKE) --no-print-directory WERROR=ON sanitize
	@$(MAKE) --no-print-directory WERROR=ON fuzz-smoke
	@$(MAKE) --no-print-directory deb-check
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

sanitize:
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEMBRANOX_SANITIZE=ON -DZEMBRANOX_WERROR=$(WERROR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

$(FUZZ_DIR)/build.ninja:
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRANOX_FUZZ=ON -DZEMBRANOX_WERROR=$(WERROR)

fuzz-build: $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZERS)

# A short run of each fuzzer; `make fuzz FUZZ_SECONDS=3600` for a long one.
fuzz-smoke: fuzz-build
	@for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$f; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/tests/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 \
	    $(FUZZ_DIR)/corpus/$$f $$(ls -d tests/fuzz/seeds/$$f 2>/dev/null) \
	    2>$(FUZZ_DIR)/$$f.log || { tail -40 $(FUZZ_DIR)/$$f.log; exit 1; }; \
	done

fuzz: FUZZ_SECONDS := 600
fuzz: fuzz-smoke

bench:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEMBRANOX_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zembranox_bench
	./$(BUILD_DIR)/bench/zembranox_bench

# The Python module alone, ready to import from build/python.
python:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEMBRANOX_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zembranox_python

# Into the site-packages of Debian's own Python, for every user of it.
install-python: python
	cmake --install $(BUILD_DIR) --component python

# The Debian packages zembranox, zembranox-batch, python3-zembranox and
# libzembranox-dev, in $(DEB_DIR)/. They are built from a copy of the tree
# there, since dpkg-buildpackage writes beside the tree it builds.
DEB_BUILD_OPTIONS ?= nocheck parallel=$(JOBS)
deb:
	rm -rf $(DEB_DIR)
	mkdir -p $(DEB_DIR)/zembranox
	tar -c --exclude-vcs --exclude=./$(BUILD_DIR) --exclude='./build-*' --exclude='./*.egg-info' --exclude=./dist . | tar -x -C $(DEB_DIR)/zembranox
	cd $(DEB_DIR)/zembranox && DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" dpkg-buildpackage -us -uc -b
	rm -rf $(DEB_DIR)/zembranox

# The packages unpacked and run as a user meets them, and lintian's review;
# then, as root, installed by apt-get and purged, and zembranox 1.0.0
# upgraded to them, in a copy-on-write view of the system (skipped, 77,
# where that cannot be had).
deb-check: deb
	tests/packaging/check_debs.sh $(DEB_DIR)
	tests/packaging/check_install.sh $(DEB_DIR) || [ $$? -eq 77 ]

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(DEB_DIR)
