#!/bin/sh
# check_doc_paths.sh ROOT: every file that README.md and doc/*.md name is in
# the tree at ROOT: a path in backticks or a link, from the root (a link of
# doc/ from doc/), and a source file named alone, somewhere; a path without
# a suffix may name the program built from its .cpp file. Paths of a build,
# of an install and of the zips are not the tree's, and are left alone:
# those under build/ or absolute, those under bin/ and share/, and names in
# capitals (DOS's).
set -u
root=$1
cd "$root" || exit 2
named=$(mktemp)
trap 'rm -f "$named"' EXIT
tracked=$(git ls-files 2>/dev/null || find . -type f | sed 's|^\./||')
for doc in README.md doc/*.md; do
  # Backticked words and link targets, a line each, with where they came
  # from and how: "DOC code PATH" or "DOC link PATH".
  grep -o '`[^` ]*`' "$doc" | tr -d '`' | sed "s|^|$doc code |"
  grep -o '](\([^)# ]*\)' "$doc" | sed "s|^](||; s|^|$doc link |"
done | sort -u > "$named"
status=0
while read -r doc kind path; do
  # A place in a file, FILE:LINE, names the file (check_walk.sh holds the line).
  case $path in *:[0-9]*) path=${path%:*};; esac
  case $path in
    build/* | /* | ~* | '$'* | http* | *'*'* | *'<'* | *'>'* | bin/* | share/* | -*) continue;;
  esac
  case $path in *[A-Z][A-Z][A-Z]*.[A-Z]*) continue;; esac
  if [ "$kind" = link ]; then
    [ -e "$(dirname "$doc")/$path" ] || { echo "$doc: the link $path names no file"; status=1; }
    continue
  fi
  case $path in
    */*)
      # A folder or file of the tree, named from its root.
      [ -e "${path%%/*}" ] || continue
      [ -e "$path" ] || [ -e "$path.cpp" ] || { echo "$doc: $path is not in the tree"; status=1; }
      ;;
    *.h | *.cpp | *.inc | *.S | *.sh | *.cmake | *.ld | *.in)
      printf '%s\n' "$tracked" | grep -q "\(^\|/\)$(printf '%s' "$path" | sed 's/\./\\./g')$" ||
        { echo "$doc: $path is in no folder of the tree"; status=1; }
      ;;
  esac
done < "$named"

# The program of every command that they give, in a code block or in
# backticks: a script of the tree, or a program that a preset's build makes
# at the path given (build/PRESET/FOLDER/NAME: a preset of CMakePresets.json
# and a target NAME of FOLDER/CMakeLists.txt, and where build/default has
# been built, the program itself). The system's programs, named by an
# absolute path, are left alone.
for doc in README.md doc/*.md; do
  { grep -o '`[^`]* [^`]*`' "$doc" | tr -d '`'; awk '/^```/ { inside = !inside; next } inside' "$doc"; } |
    awk -v doc="$doc" '{ w = 1; while ($w ~ /^[A-Z_]+=/ || $w == "sudo") w++; if ($w ~ /\//) print doc, $w }'
done | sort -u > "$named"
while read -r doc program; do
  case $program in
  /*) ;;
  build/*)
    rest=${program#build/}
    preset=${rest%%/*} path=${rest#*/}
    folder=$(dirname "$path") name=$(basename "$path" .exe)
    grep -q "\"name\": *\"$preset\"" CMakePresets.json || { echo "$doc: $program: no preset $preset"; status=1; continue; }
    grep -q -E "(add_executable|add_filter_program)\($name( |\)|$)" "$folder/CMakeLists.txt" 2> /dev/null ||
      { echo "$doc: $program: $folder/CMakeLists.txt makes no program $name"; status=1; continue; }
    if [ "$preset" = default ] && [ -d build/default ] && [ ! -x "$program" ]; then
      echo "$doc: $program: build/default does not hold it"; status=1
    fi;;
  *)
    [ -f "$program" ] && [ -x "$program" ] ||
      { echo "$doc: the command $program is no script of the tree (a program that a preset builds is under build/PRESET/)"; status=1; };;
  esac
done < "$named"
[ $status -eq 0 ] && echo "every file that README.md and doc/*.md name is in the tree, and the program of every command they give"
exit $status
