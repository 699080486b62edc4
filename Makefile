# One-command entry points. Run as root on Debian 12 (or with sudo available).
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages the build, the tests and the window need.
PACKAGES := cmake g++ make pkg-config libgtest-dev qt6-base-dev libcanberra-dev \
	fonts-ipafont-gothic fonts-noto-cjk desktop-file-utils appstream dpkg-dev file \
	clang libclang-rt-14-dev libbenchmark-dev libx11-dev libxdamage-dev xvfb xauth valgrind

.PHONY: setup build test unit-test sanitize fuzz-build fuzz-check fuzz-campaign bench run install \
	package clean

setup:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

FUZZ_RUNS ?= 10000000

# Every test: the unit and window tests, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets' corpora replayed and fuzzed briefly.
test: unit-test sanitize fuzz-check

unit-test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

sanitize: setup
	cmake -S . -B build-asan -DPOLVENKA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) \
		-E install_and_package

fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPOLVENKA_FUZZ=ON \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)

fuzz-check: fuzz-build
	cd build-fuzz && ctest --output-on-failure
	tests/fuzz/campaign.sh build-fuzz -max_total_time=15

# A long campaign: FUZZ_RUNS executions of each target.
fuzz-campaign: fuzz-build
	tests/fuzz/campaign.sh build-fuzz -runs=$(FUZZ_RUNS)

# Benchmarks in a Release build, printed as a table of figures and ratios: start-up times over
# BENCH_ROUNDS alternating rounds, and start-up instruction counts, which load does not disturb.
BENCH_ROUNDS ?= 20
bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPOLVENKA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@echo; bench/startup.sh build-bench $(BENCH_ROUNDS)
	@echo; bench/startup_instructions.sh build-bench
	@echo; build-bench/bench/keystroke_bench
	@echo; build-bench/bench/logic_bench --benchmark_min_time=0.2

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "No display: Polvenka is a desktop program; run this in a graphical session."; exit 1; \
	fi
	$(BUILD)/app/polvenka

install: build
	$(SUDO) cmake --install $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench fuzz-out
