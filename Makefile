# Shortcuts over CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all example check bench clean

all:
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

# Builds the filters and runs them on the example listing.
example: all
	@echo '== entrylist < examples/listing.lst'
	@$(BUILD)/entrylist/entrylist < examples/listing.lst
	@echo '== cdlist < examples/listing.lst'
	@$(BUILD)/cdlist/cdlist < examples/listing.lst

# Builds everything and runs the whole test suite.
check: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Throughput, memory and start-up figures (see README.md, Performance).
bench:
	bench/run.sh

clean:
	rm -rf $(BUILD)
