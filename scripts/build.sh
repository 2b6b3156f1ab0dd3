#!/usr/bin/env bash
# Configures and builds everything with Ninja and ccache into build/. When a tool or a
# package is missing it says which, and to run scripts/setup.sh.
#
#   scripts/build.sh [cmake --build arguments, e.g. --target test_x]
#   scripts/build.sh --sanitize [cmake --build arguments]
#
# --sanitize builds the instrumented tree in build/sanitize instead: the engine suites and
# the fuzz targets, compiled by clang with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAXO_BUILD_DIR:-$repo/build}"
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$build/sanitize"
  configure+=(-DCMAKE_CXX_COMPILER=clang++ -DPRAXO_SANITIZE=ON -DPRAXO_BUILD_BENCH=OFF)
fi

missing_tool() {
  echo "build: $1 is missing (Debian package $2); run: bash scripts/setup.sh" >&2
  exit 1
}
command -v cmake >/dev/null 2>&1 || missing_tool "the tool cmake" cmake
command -v ninja >/dev/null 2>&1 || missing_tool "the tool ninja" ninja-build
command -v c++ >/dev/null 2>&1 || missing_tool "a C++ compiler" build-essential
if [[ " ${configure[*]} " == *" -DPRAXO_SANITIZE=ON "* ]]; then
  command -v clang++ >/dev/null 2>&1 || missing_tool "the compiler clang++" clang
  [ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] || missing_tool "libFuzzer's run-time" libclang-rt-14-dev
fi

# Paths inside the cache are relative to the checkout, so a clone in another folder reuses
# what this one compiled; the working directory is not hashed (objects map their paths to
# the checkout's, see cmake/Praxo.cmake).
export CCACHE_BASEDIR="$repo"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

if [ ! -f "$build/build.ninja" ]; then
  log="$(mktemp)"
  if ! cmake -S "$repo" -B "$build" -G Ninja "${configure[@]}" >"$log" 2>&1; then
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
