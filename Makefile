# Shortcuts over the CMake presets (CMakePresets.json), each of which
# builds in a folder of its own under build/; see README.md.
PREFIX ?= /usr/local
DESTDIR ?=
# Jobs for the builds and the tests: JOBS if it is set, else make's own -jN,
# else one a processor. make passes -jN to recipes only, in MAKEFLAGS, so
# this is worked out by the shell there.
JOBS ?=
jobs = $(or $(JOBS),$$(n=$$(printf ' %s' "$$MAKEFLAGS" | sed -n 's/^.* -j\([0-9][0-9]*\).*$$/\1/p'); \
                       echo $${n:-$$(nproc 2>/dev/null || echo 2)}))
# CMake's own make runs with the jobs given to it, not make's job server,
# and without "Entering directory" lines.
submake = MAKEFLAGS=--no-print-directory

.PHONY: all example check bench deb dos install uninstall clean

# The filters and their manual pages (preset release).
all: build/release/CMakeCache.txt
	@$(submake) cmake --build --preset release -j $(jobs)

build/%/CMakeCache.txt: CMakePresets.json
	@cmake --preset $*

# Builds the filters (preset release) and runs them on the example listing.
example: all
	@echo '== entrylist < examples/listing.lst'
	@build/release/entrylist/entrylist < examples/listing.lst
	@echo '== cdlist < examples/listing.lst'
	@build/release/cdlist/cdlist < examples/listing.lst

# Builds everything and runs the whole test suite (preset default);
# configured by its preset each time, so that the tests are built whatever
# was configured by hand.
check:
	@cmake --preset default
	@$(submake) cmake --build --preset default -j $(jobs)
	@ctest --preset default -j $(jobs)

# Speed and memory figures (preset bench; see README.md, Performance).
bench:
	@JOBS=$(jobs) bench/run.sh

# The Debian package (preset deb), its programs linked as Debian's policy
# wants: build/deb/listing-filters_VERSION_ARCH.deb.
deb: build/deb/CMakeCache.txt
	@$(submake) cmake --build --preset deb -j $(jobs)
	@cd build/deb && cpack -G DEB

# The MS-DOS programs (preset dos), cross-compiled with Debian's
# g++-i686-linux-gnu: build/dos/ENTRYLST.COM and build/dos/CDLIST.COM.
dos: build/dos/CMakeCache.txt
	@$(submake) cmake --build --preset dos -j $(jobs)

# Installs what `make` built, stripped, with the manual pages, into
# $(DESTDIR)$(PREFIX); builds nothing, so that `sudo make install` does not
# build as root.
install:
	@test -x build/release/entrylist/entrylist -a -x build/release/cdlist/cdlist || \
	  { echo "make install: nothing is built; run make first" >&2; exit 1; }
	@cmake/install-tree.sh install build/release "$(DESTDIR)" "$(PREFIX)"

# Removes what `make install` put into $(DESTDIR)$(PREFIX), files and the
# folders it made.
uninstall:
	@cmake/install-tree.sh uninstall build/release "$(DESTDIR)" "$(PREFIX)"

clean:
	rm -rf build
