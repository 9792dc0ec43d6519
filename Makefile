# Shortcuts over the CMake presets (CMakePresets.json), each of which
# builds in a folder of its own under build/; see README.md.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=
# Sub-makes, CMake's among them, without "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all example check bench install uninstall clean

# The filters and their manual pages.
all: build/release/CMakeCache.txt
	@cmake --build --preset release -j $(JOBS)

build/%/CMakeCache.txt: CMakePresets.json
	@cmake --preset $*

# Builds the filters and runs them on the example listing.
example: all
	@echo '== entrylist < examples/listing.lst'
	@build/release/entrylist/entrylist < examples/listing.lst
	@echo '== cdlist < examples/listing.lst'
	@build/release/cdlist/cdlist < examples/listing.lst

# Builds everything and runs the whole test suite; configured by its preset
# each time, so that the tests are built whatever was configured by hand.
check:
	@cmake --preset default
	@cmake --build --preset default -j $(JOBS)
	@ctest --preset default -j $(JOBS)

# Speed and memory figures (see README.md, Performance).
bench:
	@bench/run.sh

# Installs what `make` built, stripped, with the manual pages, into
# $(DESTDIR)$(PREFIX); builds nothing, so that `sudo make install` does not
# build as root.
install:
	@test -x build/release/entrylist/entrylist -a -x build/release/cdlist/cdlist || \
	  { echo "make install: nothing is built; run make first" >&2; exit 1; }
	@DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)" --strip > build/release/install.log; \
	  status=$$?; cat build/release/install.log; \
	  sed -n 's/^-- \(Installing\|Up-to-date\): //p' build/release/install.log > build/release/install_manifest.txt; \
	  exit $$status

# Removes what the last `make install` installed.
uninstall:
	@test -f build/release/install_manifest.txt || \
	  { echo "make uninstall: nothing was installed from this tree" >&2; exit 1; }
	@while IFS= read -r file; do rm -f -- "$$file" && echo "-- Removed: $$file"; done < build/release/install_manifest.txt
	@rm -f build/release/install_manifest.txt

clean:
	rm -rf build
