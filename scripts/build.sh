#!/usr/bin/env bash
# Configures and builds everything with Ninja and ccache into build/. When a tool or a
# package is missing it says which, and to run scripts/setup.sh.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAXO_BUILD_DIR:-$repo/build}"

missing_tool() {
  echo "build: $1 is missing (Debian package $2); run: bash scripts/setup.sh" >&2
  exit 1
}
command -v cmake >/dev/null 2>&1 || missing_tool "the tool cmake" cmake
command -v ninja >/dev/null 2>&1 || missing_tool "the tool ninja" ninja-build
command -v c++ >/dev/null 2>&1 || missing_tool "a C++ compiler" build-essential

# Relative paths inside the cache let a fresh clone in another folder reuse it.
export CCACHE_BASEDIR="$repo"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

if [ ! -f "$build/build.ninja" ]; then
  log="$(mktemp)"
  if ! cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    # What CMake could not find: a package's config file, a Find module, a program.
    what="$(grep -oE 'Could NOT find [A-Za-z0-9_]+|package configuration file provided by "[A-Za-z0-9_]+"|CMAKE_[A-Z]+_COMPILER[^.]*not' "$log" \
            | sed -E 's/.*provided by "([^"]+)"/\1/; s/Could NOT find //' | sort -u | tr '\n' ' ')"
    rm -f "$log"
    if [ -n "$what" ]; then
      echo "build: the configure step failed: missing ${what% }; run: bash scripts/setup.sh" >&2
    else
      echo "build: the configure step failed (see above)" >&2
    fi
    exit 1
  fi
  rm -f "$log"
fi
jobs="${PRAXO_JOBS:-$(nproc)}"
cmake --build "$build" --parallel "$jobs" "$@"
