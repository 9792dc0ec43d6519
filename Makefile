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

.PHONY: all example check bench bench-detail deb dos windows aarch64 s390x windows-zip dos-zip install uninstall clean help

# The filters and their manual pages (preset release).
all: build/release/CMakeCache.txt
	@$(submake) cmake --build --preset release -j $(jobs)

# CMake writes the cache before it fails: a configure that failed leaves
# none behind it, so that the next make configures again and nothing that it
# found missing stays cached.
build/%/CMakeCache.txt: CMakePresets.json
	@cmake --preset $* || { rm -rf $@ build/$*/CMakeFiles; exit 1; }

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
	@ctest --preset default -j $(jobs); status=$$?; sh cmake/skip-reasons.sh build/default; exit $$status

# Speed and memory figures (preset bench, which needs Google Benchmark:
# Debian's libbenchmark-dev; see README.md, Speed).
bench:
	@JOBS=$(jobs) bench/run.sh

# The time of each step of a line, in-process (preset bench).
bench-detail:
	@JOBS=$(jobs) bench/run.sh --detail

# The Debian package (preset deb), its programs linked as Debian's policy
# wants: build/deb/listing-filters_VERSION_ARCH.deb. Each package is packed
# under umask 022, so that what cpack itself writes into it (the deb's
# control files) has the same modes under any umask of the user's.
deb: build/deb/CMakeCache.txt
	@$(submake) cmake --build --preset deb -j $(jobs)
	@cd build/deb && umask 022 && cpack -G DEB

# The MS-DOS programs (preset dos), cross-compiled with Debian's
# g++-i686-linux-gnu: build/dos/ENTRYLST.COM and build/dos/CDLIST.COM.
dos: build/dos/CMakeCache.txt
	@$(submake) cmake --build --preset dos -j $(jobs)

# The Windows programs (preset windows, mingw-w64), and the whole test
# suite under Wine, whose prefix is made first if there is none, so that
# the tests do not all make it at once.
wine = /usr/lib/wine/wine64
windows: build/windows/CMakeCache.txt
	@test -x $(wine) || { echo "make windows: $(wine) is not installed: Debian's package wine64 brings it" \
	  "(apt-get install wine64)" >&2; exit 1; }
	@$(submake) cmake --build --preset windows -j $(jobs)
	@test -d "$${WINEPREFIX:-$$HOME/.wine}" || { WINEDEBUG=-all $(wine) wineboot --init && /usr/lib/wine/wineserver -w; }
	@WINEDEBUG=-all ctest --preset windows -j $(jobs); status=$$?; sh cmake/skip-reasons.sh build/windows; exit $$status

# The programs for 64-bit Arm and for IBM Z (big-endian), and the whole
# test suite under qemu-user, which binfmt_misc must start (README, Other
# processors).
aarch64 s390x: %: build/%/CMakeCache.txt
	@command -v qemu-$*-static > /dev/null || command -v qemu-$* > /dev/null || \
	  { echo "make $*: qemu-$*-static is not installed: Debian's package qemu-user-static brings it" \
	    "(apt-get install qemu-user-static)" >&2; exit 1; }
	@$(submake) cmake --build --preset $* -j $(jobs)
	@ctest --preset $* -j $(jobs); status=$$?; sh cmake/skip-reasons.sh build/$*; exit $$status

# The zip for Windows users (build/windows/listing-filters-VERSION-win64.zip)
# and the one for DOS users (build/dos/LISTF100.ZIP for version 1.0.0, an
# 8.3 name).
windows-zip: build/windows/CMakeCache.txt
	@$(submake) cmake --build --preset windows -j $(jobs) --target entrylist cdlist man_pages windows_docs
	@cd build/windows && umask 022 && cpack -G ZIP
dos-zip: dos
	@cd build/dos && umask 022 && cpack -G ZIP

# Installs what `make` built, stripped, with the manual pages, into
# $(DESTDIR)$(PREFIX); builds nothing, so that `sudo make install` does not
# build as root.
install:
	@test -x build/release/entrylist/entrylist -a -x build/release/cdlist/cdlist || \
	  { echo "make install: nothing is built; run make first" >&2; exit 1; }
	@cmake/install-tree.sh install build/release "$(DESTDIR)" "$(PREFIX)"

# Removes what `make install` put into $(DESTDIR)$(PREFIX), files and the
# folders it made, by the list that the install left there.
uninstall:
	@cmake/install-tree.sh uninstall build/release "$(DESTDIR)" "$(PREFIX)"

clean:
	rm -rf build

help:
	@echo 'make              the filters and their manual pages, in build/release'
	@echo 'make example      the filters, run on examples/listing.lst (build/release)'
	@echo 'make check        everything, and the whole test suite, in build/default'
	@echo 'make bench        speed and memory figures: the median of several runs of each'
	@echo '                  size, in build/bench; needs Google Benchmark (Debian:'
	@echo '                  libbenchmark-dev)'
	@echo 'make bench-detail the time of each step of a line, in-process (build/bench)'
	@echo 'make deb          the Debian package, in build/deb'
	@echo 'make dos          the MS-DOS programs ENTRYLST.COM and CDLIST.COM, in build/dos'
	@echo 'make windows      the Windows programs, and the test suite under Wine, in'
	@echo '                  build/windows'
	@echo 'make aarch64      the programs for 64-bit Arm, and the test suite under'
	@echo '                  qemu-user, in build/aarch64'
	@echo 'make s390x        the programs for IBM Z, and the test suite under qemu-user,'
	@echo '                  in build/s390x'
	@echo 'make windows-zip  the zip for Windows users, in build/windows'
	@echo 'make dos-zip      the zip for DOS users, in build/dos'
	@echo 'make install      what make built, into $$(DESTDIR)$$(PREFIX), PREFIX=$(PREFIX)'
	@echo 'make uninstall    what make install put there, with the same DESTDIR and PREFIX'
	@echo 'make clean        removes build/'
	@echo 'JOBS=N or -jN sets the jobs of the builds and the tests.'
