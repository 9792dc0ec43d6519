#!/bin/sh
# make install and make uninstall (see the Makefile):
#   install-tree.sh install BUILD DESTDIR PREFIX
#   install-tree.sh uninstall BUILD DESTDIR PREFIX
# install puts BUILD's install rules' files, stripped, under DESTDIR PREFIX
# and keeps a manifest there, beside the licence: the files, and the folders
# that were not there before, each by its path under PREFIX alone, so that
# a staged install names no staging folder. uninstall removes, for the same
# destination, the files, the manifest, and then those folders if they are
# empty, each joined to DESTDIR as the install was; where there is no
# install, it says so and exits 0. The manifest lives in the destination,
# not in BUILD, so that an install can be undone whatever was cleaned or
# built since, and each destination has its own.
set -eu
action=$1 build=$2 destdir=$3 prefix=$4
dest=$destdir$prefix
manifest=$dest/share/doc/listing-filters/install-manifest

case $action in
install)
  # A staged install tells which folders the real one makes.
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" > /dev/null
  new_dirs=$(
    # The destination itself, and those of its parents that are missing.
    d=$dest
    while [ -n "$d" ] && [ "$d" != / ] && [ ! -e "$d" ]; do echo "$d"; d=$(dirname "$d"); done
    (cd "$stage$prefix" && find . -mindepth 1 -type d) | while IFS= read -r d; do
      d=$dest/${d#./}
      [ -e "$d" ] || echo "$d"
    done
  )
  status=0
  DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" --strip > "$stage/install.log" || status=$?
  cat "$stage/install.log"
  # The folders that it made are 0755 whatever the umask, as the files'
  # modes are.
  [ -z "$new_dirs" ] || printf '%s\n' "$new_dirs" | while IFS= read -r d; do [ ! -d "$d" ] || chmod 0755 "$d"; done
  mkdir -p -m 0755 "$(dirname "$manifest")"
  # Paths under DESTDIR, given without it; DESTDIR itself and what lies
  # above it are the stager's, not the install's.
  unstaged() {
    while IFS= read -r path; do
      case $path in "$destdir"/?*) printf '%s\n' "${path#"$destdir"}" ;; esac
    done
  }
  {
    # Folders that an earlier install here made stay the install's own.
    [ ! -f "$manifest" ] || grep '^D ' "$manifest" || true
    [ -z "$new_dirs" ] || printf '%s\n' "$new_dirs" | unstaged | sed 's/^/D /'
    sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$stage/install.log" | unstaged | sed 's/^/F /'
  } | sort -u > "$stage/manifest"
  chmod 0644 "$stage/manifest"
  mv "$stage/manifest" "$manifest"
  exit $status
  ;;
uninstall)
  # Safe to repeat, as rm -f is: with nothing left, it says so and succeeds.
  if [ ! -f "$manifest" ]; then
    echo "make uninstall: nothing to remove: no install of the listing filters in $dest"
    exit 0
  fi
  sed -n 's/^F //p' "$manifest" | while IFS= read -r file; do
    file=$destdir$file
    if [ -e "$file" ] || [ -L "$file" ]; then
      rm -f -- "$file" && echo "-- Removed: $file"
    fi
  done
  folders=$(sed -n 's/^D //p' "$manifest" | while IFS= read -r dir; do printf '%s\n' "$destdir$dir"; done)
  rm -f -- "$manifest" && echo "-- Removed: $manifest"
  # The deepest folders first, and only those left empty.
  printf '%s\n' "$folders" | awk 'NF { print length($0) "\t" $0 }' | sort -rn | cut -f2- |
    while IFS= read -r dir; do
      rmdir -- "$dir" 2> /dev/null && echo "-- Removed: $dir/" || true
    done
  ;;
*)
  echo "install-tree.sh: install or uninstall, not $action" >&2
  exit 2
  ;;
esac
