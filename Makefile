# One-command entry points. Run as root on Debian 12 (or with sudo available).
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages the build, the tests and the window need.
PACKAGES := cmake g++ make pkg-config libgtest-dev qt6-base-dev qt6-base-private-dev \
	qt6-translations-l10n libcanberra-dev qt6-charts-dev libqt6opengl6-dev \
	fonts-ipafont-gothic fonts-noto-cjk desktop-file-utils appstream dpkg-dev file \
	librsvg2-bin lintian man-db clang libclang-rt-14-dev libbenchmark-dev libx11-dev libxdamage-dev \
	xvfb xauth python3 valgrind libgmp-dev libmpfr-dev poppler-utils debhelper \
	nlohmann-json3-dev shared-mime-info

.PHONY: setup build test unit-test sanitize fuzz-build fuzz-check fuzz-campaign exact-long bench \
	run install package reproducible-check clean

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
	@echo; build-bench/bench/schedule_export_bench
	@echo; build-bench/bench/compare_bench --benchmark_min_time=0.2
	@echo; build-bench/bench/logic_bench --benchmark_min_time=0.2
	@echo; build-bench/bench/calc_events_bench

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "No display: Polvenka is a desktop program; run this in a graphical session."; exit 1; \
	fi
	$(BUILD)/bin/polvenka

install: build
	$(SUDO) cmake --install $(BUILD)

# The Debian source and binary packages (with the -dbgsym package), built by dpkg-buildpackage
# from debian/ in a copy of the tree under PACKAGE_BUILD, tests included, then checked by lintian
# with every tag shown: any that is not overridden with its reason in debian/ fails.
PACKAGE_BUILD ?= build-package
DEB_VERSION := $(shell dpkg-parsechangelog -S Version 2>/dev/null)
UPSTREAM_VERSION := $(shell echo '$(DEB_VERSION)' | sed 's/^[0-9]*://; s/-[^-]*$$//')
# Every time stamp in the packages, taken from debian/changelog as Debian's builds do.
SOURCE_DATE_EPOCH := $(shell dpkg-parsechangelog -S Timestamp 2>/dev/null)
# The tree as the source package holds it: no version control, build folders or fuzzing output.
SOURCE_TAR = tar -c --sort=name --mtime=@$(SOURCE_DATE_EPOCH) --owner=0 --group=0 --numeric-owner \
	--exclude-vcs --exclude='./build*' --exclude=./fuzz-out --exclude='./obj-*' \
	--exclude=./debian/.debhelper --exclude=./debian/polvenka --exclude=./debian/tmp
package: setup
	rm -rf $(PACKAGE_BUILD)
	mkdir -p $(PACKAGE_BUILD)/polvenka-$(UPSTREAM_VERSION)
	$(SOURCE_TAR) --exclude=./debian -f - . | xz -6 -T1 > \
		$(PACKAGE_BUILD)/polvenka_$(UPSTREAM_VERSION).orig.tar.xz
	$(SOURCE_TAR) -f - . | tar -x -C $(PACKAGE_BUILD)/polvenka-$(UPSTREAM_VERSION)
	cd $(PACKAGE_BUILD)/polvenka-$(UPSTREAM_VERSION) && \
		SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" \
		dpkg-buildpackage -us -uc
	lintian --pedantic --display-info --info --fail-on error,warning,info,pedantic \
		$(PACKAGE_BUILD)/polvenka_$(DEB_VERSION)_*.changes
	@ls -1 $(PACKAGE_BUILD)/*.deb $(PACKAGE_BUILD)/*.dsc

# Two package builds of the same tree in different folders at different times, under another
# time zone and umask, must give byte-identical binary packages. The tests run in `make package`;
# they are skipped here, as they change nothing in the packages.
REPRO_A ?= build-repro/first
REPRO_B ?= build-repro/second/one-level-deeper
reproducible-check: setup
	rm -rf build-repro
	$(MAKE) package PACKAGE_BUILD=$(REPRO_A) DEB_BUILD_OPTIONS=nocheck
	umask 0002 && TZ=Asia/Tokyo $(MAKE) package PACKAGE_BUILD=$(REPRO_B) DEB_BUILD_OPTIONS=nocheck
	@status=0; for deb in $(REPRO_A)/*.deb; do \
		if cmp -s $$deb $(REPRO_B)/$${deb##*/}; then echo "identical: $${deb##*/}"; \
		else echo "DIFFERENT: $${deb##*/}"; status=1; fi; \
	done; exit $$status

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) build-repro build-asan build-fuzz build-bench build-exact fuzz-out
