# The README's commands. Everything real lives in CMake; this only chains
# the set-up, the build and the runs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOVRA_WERROR=ON
PREFIX ?= /usr/local

.PHONY: all deps configure build program run test install package bench fuzz clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it needs to run (its catalogs): the tests are
# built by make test.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target movra

run: program
	cd examples && ../$(BUILD)/movra demo.npc

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# DESTDIR, when given, is put in front of PREFIX (for staging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	cd $(BUILD) && cpack -G DEB

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS)
	./bench/run_benchmarks.sh build-bench

fuzz: deps
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOVRA_FUZZ=ON \
		-DMOVRA_SANITIZE=address,undefined -DMOVRA_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	./fuzz/run_fuzzers.sh build-fuzz $(or $(SECONDS),60)

clean:
	rm -rf build build-bench build-fuzz build-asan
