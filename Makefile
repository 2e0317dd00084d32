# Orvandel: the two set-up commands and a few more.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps build run test test-unit test-e2e test-sanitize test-clang fuzz fuzz-smoke bench bench-growth clean \
  check-layers check-format deb

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# Starts the reader on the bundled samples in a throw-away home under build/;
# only the reader is built for it (not the tests and tools).
run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target orvandel
	@sh scripts/run-home.sh $(BUILD)

# Installs orvandel, orvdump and their manual pages under $(DESTDIR)$(PREFIX).
PREFIX ?= /usr/local
DESTDIR ?=
.PHONY: install
install: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target orvandel orvdump
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, orvandel_<version>_<arch>.deb, built by dpkg-buildpackage
# from debian/ in a copy of the tree below $(DEB_BUILD)/ and checked by lintian.
DEB_BUILD ?= build-deb
deb:
	@sh scripts/install-deps.sh deb
	sh scripts/make-deb.sh $(DEB_BUILD) $(JOBS)

# Ends with the tests that were skipped and why (scripts/skipped-tests.sh).
test: build
	@sh scripts/check-layers.sh
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS); status=$$?; \
	  sh $(CURDIR)/scripts/skipped-tests.sh Testing/Temporary/LastTest.log; exit $$status

# Fails when an include points up the layers (see README).
check-layers:
	@sh scripts/check-layers.sh

# Fails when a C++ file in git is not laid out as clang-format lays it out.
check-format: deps
	@git ls-files -z '*.cc' '*.h' | xargs -0 clang-format --dry-run --Werror || \
	  { echo "Not formatted: run clang-format -i on the files above." >&2; exit 1; }

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -L unit

test-e2e: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -L e2e

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
SAN_BUILD ?= build-san
test-sanitize: deps
	@test -f $(SAN_BUILD)/CMakeCache.txt || cmake -S . -B $(SAN_BUILD) -DORV_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=$(SAN_ASAN) UBSAN_OPTIONS=$(SAN_UBSAN) LSAN_OPTIONS=$(SAN_LSAN) \
	  ctest --output-on-failure -j$(JOBS)
SAN_ASAN ?= detect_stack_use_after_return=1:strict_string_checks=1:abort_on_error=0
SAN_UBSAN ?= print_stacktrace=1:halt_on_error=1
SAN_LSAN ?= suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

# The whole test suite built with clang++ instead of gcc.
CLANG_BUILD ?= build-clang
test-clang: deps
	@test -f $(CLANG_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j$(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j$(JOBS)

# Every fuzz target for FUZZ_SECONDS seconds (default 60); see scripts/fuzz.sh.
fuzz: deps
	@sh scripts/fuzz.sh

# Every fuzz target briefly, as CI runs them.
fuzz-smoke: deps
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-10} sh scripts/fuzz.sh

# The benchmark on large generated inputs (not part of test or CI): prints
# medians against the budgets, exit status 1 when one is missed.
# BENCH_ARGS="--rounds 3 --only qwk,mbox" narrows it.
bench: build
	$(BUILD)/bench/orvbench $(BENCH_ARGS)
	$(BUILD)/bench/orvbench --growth yes

# Only the sizes that show growth (the layout of a one-line letter, a packet
# of a million files).
bench-growth: build
	$(BUILD)/bench/orvbench --growth yes

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(CLANG_BUILD) $(DEB_BUILD) build-fuzz
