# The two commands of the README. Each sets up what it needs first (quick
# once done), then builds with the CMake presets.
.PHONY: run test bench soak screenshot fuzz setup native win32 win32-clang release clean

setup:
	@bash scripts/setup.sh

native: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native

win32: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32

# kelo.exe compiled by clang for the same target: the program and what its
# checks need, not every test.
win32-clang: setup
	@cmake --preset win32-clang >/dev/null
	@cmake --build --preset win32-clang

# The release ZIP of the win32 build (the program, README.md, LICENSE) and
# its per-user installer, in build/. Their names take the version of the
# CMake project.
version := $(shell grep -o 'Kelo VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
release: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 --target release
	@cmake -E copy build/win32/kelo-$(version)-win32.zip build/win32/kelo-$(version)-win32.msi build/
	@echo build/kelo-$(version)-win32.zip build/kelo-$(version)-win32.msi

# Kelo on a Wine desktop: on $$DISPLAY when there is one, else headless with
# a screenshot; always in build/win32/run/home (or $$KELO_RUN_DIR), whose
# kelo.dat keeps the arrangement from one run to the next.
run: win32
	@bash scripts/run.sh build/win32

# Every test: the Windows build under Wine, on one bench for each processor
# this may use beyond three (at most 12), with the window-free code's tests and the clang build's
# checks beside it; after the summaries, the tests that failed once and passed
# when run again, with the first line of their failure.
test: setup
	@bash scripts/test.sh

# The real program's figures, each beside its floor (a minimal program doing
# the same job) measured in the same run: idle processor time with the orbit
# on and off, private memory, the load and the write of 2,000 launchers and
# 200 groups, a step of the hue slider with 100 launchers.
bench: win32
	@bash scripts/benchmark.sh build/win32

# Long runs of the real program that fail when anything it holds grows; not part of `make test`.
soak: win32
	@bash scripts/soak.sh build/win32

# The README's picture of Kelo on its desktop.
screenshot: win32
	@bash scripts/docs-screenshot.sh build/win32

# The file readers' fuzz targets (pictures, data file; the JPEG reader also as
# a 32-bit program), a million inputs each (KELO_FUZZ_RUNS), built with
# clang's libFuzzer and the sanitizers. Not part of `make test`.
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

clean:
	rm -rf build
