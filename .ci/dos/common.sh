# What the three steps of the DOS leg share (.ci/check-dos): where the
# builds are, the programs' DOS names, and what their ELF files tell.
host=build/default
dos=build/dos

# dos_name TOOL: its 8.3 name, as its CMakeLists.txt gives it.
dos_name() { sed -n "s/^add_filter_program($1 [^ ]* \([A-Z0-9_]*\))$/\1/p" "$1/CMakeLists.txt"; }

# symbol TOOL NAME: the value of a symbol of the program's ELF file.
symbol() {
  echo $((0x$(i686-linux-gnu-nm "$dos/$(dos_name "$1").elf" | awk -v name="$2" '$3 == name { print $1 }')))
}

# figures TOOL [FOLDER]: the program's memory figures, as NAME=VALUE lines
# (tests/dos/memory_figures.cpp), from its symbols; with FOLDER, the
# listings that show each at its worst are written there.
figures() {
  "$host/tests/memory_figures" "$1" "$(symbol "$1" __program_end)" "$(symbol "$1" dos_least_heap)" \
    "$(symbol "$1" dos_stack_room)" ${2:+"$2"}
}

# figure TOOL NAME: one of them.
figure() { figures "$1" | sed -n "s/^$2=//p"; }

# 12345 as 12,345, as the documents write numbers.
with_commas() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }
