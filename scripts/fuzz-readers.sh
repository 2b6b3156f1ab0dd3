#!/usr/bin/env bash
# Builds the return-reader fuzz target with clang (libFuzzer + AddressSanitizer) from the
# reader and return-form sources and the tests' in-memory return form, links it to the
# platform and database libraries of a CMake build, and runs it for a bounded time over a
# corpus seeded with the sample return files.
#
#   scripts/fuzz-readers.sh [--lib-dir DIR] [--work-dir DIR] [--max-total-time SECONDS]
#
# DIR of --lib-dir holds libpraxo_platform.so and libpraxo_database.so (default build/bin).
# Exit 0: no crash; 77: clang or its fuzzer run-time is missing (skipped); else: a finding,
# whose input libFuzzer leaves in the work folder.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
lib_dir="$repo/build/bin"
work_dir="$repo/build/reader-fuzz"
max_time=20

while [ $# -gt 0 ]; do
  case "$1" in
    --lib-dir) lib_dir="$2"; shift 2 ;;
    --work-dir) work_dir="$2"; shift 2 ;;
    --max-total-time) max_time="$2"; shift 2 ;;
    *) echo "fuzz-readers: unknown option $1" >&2; exit 2 ;;
  esac
done

skip() { echo "fuzz-readers: skipped: $*"; exit 77; }
command -v clang++ >/dev/null 2>&1 || skip "clang++ not found (scripts/setup.sh installs clang and libclang-rt-14-dev)"
. "$repo/scripts/fuzz-compiler.sh"
[ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] || skip "libFuzzer run-time not found (libclang-rt-14-dev)"
command -v pkg-config >/dev/null 2>&1 && pkg-config --exists Qt6Core || skip "Qt6Core development files not found"
for lib in libpraxo_platform.so libpraxo_database.so; do
  [ -f "$lib_dir/$lib" ] || { echo "fuzz-readers: $lib_dir/$lib not found; build praxo_database first" >&2; exit 2; }
done
lib_dir="$(cd "$lib_dir" && pwd -P)"
mkdir -p "$work_dir"
work_dir="$(cd "$work_dir" && pwd -P)"

mkdir -p "$work_dir/corpus"
binary="$work_dir/reader_fuzz"
# The return screens (collection/returns/screens) are widgets: the readers never reach them.
mapfile -t sources < <(find "$repo/collection/readers" "$repo/collection/returns" -path "$repo/collection/returns/screens" -prune \
                         -o -name '*.cpp' -print | LC_ALL=C sort)
sources+=("$repo/tests/support_returns/TF_ArquivoRetornoDetalheMemoria.cpp" "$repo/tests/fuzz/reader_fuzz.cpp")

# Rebuild only when a source or header changed since the last build.
stale=1
if [ -x "$binary" ]; then
  stale=0
  while IFS= read -r f; do
    if [ "$f" -nt "$binary" ]; then stale=1; break; fi
  done < <(find "$repo/collection/readers" "$repo/collection/returns" "$repo/tests/fuzz" \
                "$repo/tests/support_returns" \
                "$repo/platform" "$repo/database" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \))
fi
if [ "$stale" -eq 1 ]; then
  echo "fuzz-readers: building $binary"
  objects="$work_dir/obj"
  rm -rf "$objects"; mkdir -p "$objects"
  cflags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address -fno-omit-frame-pointer -I$repo $(pkg-config --cflags Qt6Core) -I$(pg_config --includedir)"
  # One compiler per core: the Qt headers make each file slow.
  printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} sh -c \
    "$fuzz_cxx $cflags"' -c "{}" -o "'"$objects"'/$(echo "{}" | md5sum | cut -c1-12).o"'
  # shellcheck disable=SC2046
  clang++ -fsanitize=fuzzer,address "$objects"/*.o \
    -L"$lib_dir" -lpraxo_database -lpraxo_platform -Wl,-rpath,"$lib_dir" $(pkg-config --libs Qt6Core) -lpq \
    -o "$binary.tmp"
  mv "$binary.tmp" "$binary"
fi

# Seeds: the sample returns, each behind a first byte for every reader with the layout item
# "CNAB 400" (5 * reader + 2), and for the first readers with "CNAB240" and "CNAB 444".
picks="1 3 6 8"
for reader in $(seq 0 50); do picks="$picks $((5 * reader + 2))"; done
# Written without a process per seed: a busy machine spends minutes on thousands of them.
for f in "$repo"/tests/data/returns/*.ret; do
  name="${f##*/}"; name="${name%.ret}"; content=""
  for pick in $picks; do
    seed="$work_dir/corpus/seed-$name-$pick"
    [ -f "$seed" ] && continue
    [ -n "$content" ] || content="$(head -c 4096 "$f")"
    printf -v byte '\\0%03o' "$pick"
    printf '%b%s' "$byte" "$content" > "$seed"
  done
done

cd "$work_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# A finding exits 1: libFuzzer's own 77 would read as "skipped".
"$binary" -max_total_time="$max_time" -max_len=4096 -rss_limit_mb=2048 -timeout=10 -error_exitcode=1 \
  -print_final_stats=1 corpus
