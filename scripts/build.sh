#!/usr/bin/env bash
# Configures and builds everything with Ninja and ccache into build/.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PRAXO_BUILD_DIR:-$repo/build}"

# Relative paths inside the cache let a fresh clone in another folder reuse it.
export CCACHE_BASEDIR="$repo"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
jobs="${PRAXO_JOBS:-$(nproc)}"
cmake --build "$build" --parallel "$jobs" "$@"
