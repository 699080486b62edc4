# One-command entry points. Run as root on Debian 12 (or with sudo available).
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages the build, the tests and the window need.
PACKAGES := cmake g++ make pkg-config libgtest-dev qt6-base-dev qt6-base-private-dev \
	qt6-translations-l10n libcanberra-dev qt6-charts-dev libqt6opengl6-dev \
	fonts-ipafont-gothic fonts-noto-cjk desktop-file-utils appstream dpkg-dev file \
	librsvg2-bin lintian man-db clang libclang-rt-14-dev libbenchmark-dev libx11-dev libxdamage-dev \
	xvfb xauth python3 valgrind libgmp-dev libmpfr-dev poppler-utils

.PHONY: setup build test unit-test sanitize fuzz-build fuzz-check fuzz-campaign exact-long bench \
	run install package clean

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

EXACT_CASES ?= 10000000

# The long comparison of both pages with exact arithmetic: EXACT_CASES random entries, split
# into one differently seeded shard per job.
exact-long: setup
	cmake -S . -B build-exact -DCMAKE_BUILD_TYPE=Release -DPOLVENKA_GUI=OFF
	cmake --build build-exact --target exact_long -j $(JOBS)
	@pids=; for shard in $$(seq 1 $(JOBS)); do \
		build-exact/tests/exact_long $$(( $(EXACT_CASES) / $(JOBS) )) $$shard & pids="$$pids $$!"; \
	done; status=0; for pid in $$pids; do wait $$pid || status=1; done; exit $$status

# Benchmarks in a Release build, printed as a table of figures and ratios: start-up times over
# BENCH_ROUNDS alternating rounds, and start-up instruction counts, which load does not disturb.
BENCH_ROUNDS ?= 20
bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPOLVENKA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@echo; bench/startup.sh build-bench $(BENCH_ROUNDS)
	@echo; bench/startup_instructions.sh build-bench
	@echo; build-bench/bench/keystroke_bench
	@echo; build-bench/bench/schedule_window_bench
	@echo; build-bench/bench/logic_bench --benchmark_min_time=0.2

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "No display: Polvenka is a desktop program; run this in a graphical session."; exit 1; \
	fi
	$(BUILD)/app/polvenka

install: build
	$(SUDO) cmake --install $(BUILD)

# The Debian package, built apart with Debian's compiler and linker flags (hardening: fortify,
# stack protector, full RELRO, bind now; PIE is the compiler's default), then checked by lintian.
PACKAGE_BUILD ?= build-package
package: setup
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
		-DCMAKE_SHARED_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
		-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target polvenka polvenka_data
	rm -f $(PACKAGE_BUILD)/polvenka_*.deb
	cd $(PACKAGE_BUILD) && cpack -G DEB
	lintian --fail-on error,warning $(PACKAGE_BUILD)/polvenka_*.deb

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) build-asan build-fuzz build-bench build-exact fuzz-out
